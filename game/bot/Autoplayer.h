#pragma once
// A bot that plays the run as a person would: it sees the world through the game's own
// queries (where the train, its zones and the items are, what the crosshair is over, what
// the dashboard reads) and acts only through the input a person has: keys held and
// pressed, and mouse motion to turn the view. It never moves or changes anything itself.
//
// What it does: at the start, take the cash lying about and buy coal at the shop with it,
// carrying each lump to the firebox; then, in a loop: walk to the cab and hop up into the driver's seat; drive at a
// steady speed; when the tank runs low, brake to a stop, stand up, walk to a lump of coal
// on the train, grab it, carry it to the firebox, and take the seat again. Each change of
// what it is doing is logged. An advert that covers the screen is waited out and closed
// with a click on its close button, as a person would; what it is doing is logged ("autoplay: ..."). An engine module at the input's place in
// the frame, so the controller reads its keys in the same frame.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace game {

class Item;

class Autoplayer : public engine::EngineModule {
 public:
  struct Settings {
    float cruiseSpeed = 8.0f;     // [units/s] the throttle is held below it
    float refuelBelow = 0.3f;     // [fraction of the tank] stop for coal below it
    float turnPerFrame = 240.0f;  // [px] the largest mouse move in one frame
  };
  explicit Autoplayer(Settings settings) : _settings(settings) {}

  const char* Name() const override { return "autoplay"; }
  engine::FramePlace Place() const override { return engine::FramePlace::Input; }
  void BeginFrame() override;
  void SceneLoaded() override;
  void Dump(nlohmann::json& root) override;

  enum class Phase { Waiting, Looting, Shopping, Boarding, Driving, Stopping, StandingUp, FetchingCoal, CarryingCoal, Idle };
  static const char* PhaseName(Phase phase);
  Phase phase() const { return _phase; }
  int refuels() const { return _refuels; }
  int advertsClosed() const { return _advertsClosed; }
  int purchases() const { return _purchases; }
  int looted() const { return _looted; }

 private:
  void Enter(Phase phase, const std::string& why);
  void Hold(engine::KeyCode key, bool down);
  void Press(engine::KeyCode key);
  void ReleaseAll();
  // Turns the view toward `target` by mouse motion; true once it points there (within
  // `toleranceDegrees` across and up-down).
  bool Aim(const engine::Vector3& target, float toleranceDegrees, bool pitchToo);
  // Walks toward `target` (turning first); true once within `reach` on the ground plane.
  bool WalkTo(const engine::Vector3& target, float reach);
  Item* NearestCoal() const;
  // The cash lying within reach of the start, and the shop's coal display if one is near.
  Item* NearestCash() const;
  class ShopItem* NearbyCoalDisplay() const;
  // What to do next on foot: loot, shop, or board.
  void NextErrand(const std::string& why);
  // An advert on screen: waits it out and clicks its close button with the mouse. True
  // while one is showing.
  bool HandleAdvert();

  Settings _settings;
  Phase _phase = Phase::Waiting;
  float _phaseTime = 0.0f;   // [s] unscaled, in this phase
  float _pressCooldown = 0.0f;
  bool _held[static_cast<int>(engine::KeyCode::Count)] = {};
  engine::KeyCode _pressed = engine::KeyCode::None;
  engine::Ref<Item> _coal;
  float _fuelBefore = 0.0f;
  int _refuels = 0;
  int _advertsClosed = 0;
  int _purchases = 0;
  int _looted = 0;
  engine::Ref<Item> _target;          // the cash or the display being walked to
  engine::Vector3 _lastPosition{0.0f};
  float _stuckTime = 0.0f;            // [s] holding W without getting anywhere
  float _sidestep = 0.0f;             // [s] left of a sidestep round an obstacle
  bool _mouseDown = false;
  int _actions = 0;
  std::string _last;
};

}  // namespace game
