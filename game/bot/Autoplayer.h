#pragma once
// A bot that plays the run as a person would: it sees the world through the game's own
// queries (where the train, its zones, the buildings, the shops, the items and the enemies
// are, what the crosshair is over, what the dashboard, the wallet and the slot bar read,
// whether the sky is dark) and acts only through the input a person has: keys held and
// pressed, and mouse motion to turn the view. It never moves or changes anything itself.
//
// What it does: on foot it picks the next errand — loot lying near (coal for the firebox
// while the tank has room, cash and bonds collected where they lie, gold bars, guns and
// ammunition boxes taken into the slot bar), gold to sell at a platform's SELL HERE bin,
// coal, a gun and bullets to buy at a shop — and walks there by way of the cab's doorway
// and a building's front door; with nothing left to do it boards and drives. Driving, it
// stops by day alongside a building whose loot it can see, or at a platform's shop, and
// when the tank runs low with coal on the train; by night it keeps going. Whatever
// attacks it within range it shoots with the gun in the slot bar (reloading with R). At
// the end of the line it leaves the cab, waits out the countdown by the station's doors
// and walks through them once they open. Walking into something it jumps, steps aside
// and backs off before it gives the errand up; an advert that covers the screen is waited
// out and closed with a click on its close button. Every change of what it does is logged
// ("autoplay: <phase>: <why>"). An engine module at the input's place in the frame, so
// the controller reads its keys in the same frame.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace game {

class Item;
class Building;
class Enemy;
class ShopItem;
class InventorySlot;

class Autoplayer : public engine::EngineModule {
 public:
  struct Settings {
    float cruiseSpeed = 16.0f;    // [units/s] the throttle is held below it by day
    float nightSpeed = 19.0f;     // [units/s] and by night, to keep ahead of what chases it
    float refuelBelow = 0.3f;     // [fraction of the tank] stop for coal on the train below it
    float refuelBelowAtNight = 0.12f;  // [fraction of the tank] and by night
    float topUpBefore = 45.0f;    // [s of daylight left] stop to fill the tank for the night
    float dawnGrace = 25.0f;      // [s] after daybreak no stop for a building: the night's enemies still follow
    float chaseRange = 40.0f;     // [units] nor with an enemy this near
    float turnPerFrame = 240.0f;  // [px] the largest mouse move in one frame
    float fightRange = 20.0f;     // [units] enemies nearer than this are shot at
  };
  explicit Autoplayer(Settings settings) : _settings(settings) {}

  const char* Name() const override { return "autoplay"; }
  engine::FramePlace Place() const override { return engine::FramePlace::Input; }
  void BeginFrame() override;
  void SceneLoaded() override;
  void Dump(nlohmann::json& root) override;

  enum class Phase {
    Waiting, Looting, Shopping, Boarding, Driving, Stopping, StandingUp, FetchingCoal, CarryingCoal, Idle,
    Selling, Station, Done
  };
  static const char* PhaseName(Phase phase);
  Phase phase() const { return _phase; }
  int refuels() const { return _refuels; }
  int advertsClosed() const { return _advertsClosed; }
  int purchases() const { return _purchases; }
  int looted() const { return _looted; }
  int sold() const { return _sold; }
  int shots() const { return _shots; }
  int buildingsVisited() const { return _buildingsVisited; }
  int deaths() const { return _deaths; }
  int stashed() const { return _stashed; }

 private:
  enum class Walk { Walking, Arrived, Failed };
  void Enter(Phase phase, const std::string& why);
  void Hold(engine::KeyCode key, bool down);
  void Press(engine::KeyCode key, float cooldown = 0.6f);
  void ReleaseAll();
  // Turns the view toward `target` by mouse motion; true once it points there (within
  // `toleranceDegrees` across and up-down).
  bool Aim(const engine::Vector3& target, float toleranceDegrees, bool pitchToo);
  // Walks toward `target` (turning first); true once within `reach` on the ground plane.
  // Walking into something it jumps, steps aside and backs off; `_blocked` counts the tries.
  bool WalkTo(const engine::Vector3& target, float reach);
  // Follows a route to `target` planned from where the player and the target are: out of
  // the cab by its doorway, into and out of a building by its front door.
  Walk Go(const engine::Vector3& target, float reach);
  void Plan(const engine::Vector3& target);

  // What it can see.
  Building* BuildingHolding(const engine::Vector3& p) const;
  bool Wanted(Item& item) const;
  Item* NextLoot() const;
  Building* BuildingAhead() const;
  class Shop* ShopNear(float reach) const;
  class SellZone* SellBinNear(float reach) const;
  InventorySlot* SlotOf(bool (*what)(const Item&)) const;
  int SlotNumber(const InventorySlot* slot) const;
  Enemy* Threat(float range) const;  // the nearest enemy within `range`
  Item* NearestCoalOnTrain() const;
  bool LateInTheDay() const;  // night, or the light nearly gone
  bool OnTrain(const engine::Vector3& p) const;
  int CoalOnTrain() const;

  // What to do next on foot: loot, sell, shop, or board.
  void NextErrand(const std::string& why);
  // Shoots the nearest enemy in range with a gun from the slot bar; true while it fights.
  bool Fight();
  // Holds a step back and aside (true) or lets it go; the keys are its own while it fights.
  void Sidestep(bool on);
  // An advert on screen: waits it out and clicks its close button with the mouse. True
  // while one is showing.
  bool HandleAdvert();
  void Driving();
  void Looting();
  void Shopping();
  void Selling();
  void CarryingCoal();
  void Station();
  // Into the cab through the doorway beside the seat: walks there, hops up near it.
  void ClimbIntoCab();

  Settings _settings;
  Phase _phase = Phase::Waiting;
  float _phaseTime = 0.0f;   // [s] unscaled, in this phase
  float _pressCooldown = 0.0f;
  float _pressAge = 0.0f;  // [s] since the pressed key went down
  bool _held[static_cast<int>(engine::KeyCode::Count)] = {};
  engine::KeyCode _pressed = engine::KeyCode::None;
  engine::Ref<Item> _coal;
  float _fuelBefore = 0.0f;
  int _refuels = 0;
  int _advertsClosed = 0;
  int _purchases = 0;
  int _looted = 0;
  int _sold = 0;
  int _shots = 0;
  int _buildingsVisited = 0;
  int _deaths = 0;
  int _stashed = 0;
  int _barsHeld = 0;  // gold bars in the slot bar when last counted
  engine::Ref<Item> _target;          // the loot, the display or the hand item being sold
  engine::Ref<Building> _stopFor;     // the building it is braking for
  std::vector<const void*> _visited;  // buildings it stopped at (never dereferenced)
  std::vector<const void*> _givenUp;  // items it could not reach (never dereferenced)
  std::vector<const void*> _shopsDone;  // shops it has traded at (never dereferenced)
  engine::Ref<Enemy> _enemy;          // what it is shooting at
  // The route being walked.
  std::vector<engine::Vector3> _route;
  engine::Vector3 _routeTarget{1e9f};
  size_t _routeNext = 0;
  engine::Vector3 _lastPosition{0.0f};
  float _stuckTime = 0.0f;            // [s] holding W without getting anywhere
  float _unstick = 0.0f;              // [s] left of a step round an obstacle
  int _blocked = 0;                   // tries round obstacles on this route
  float _footTime = 0.0f;             // [s] out of the seat
  bool _retracing = false;            // the route is its own footsteps back
  std::vector<engine::Vector3> _trail;  // where it walked since it last left the cab
  float _dayClock = 0.0f;             // [s] since the sky last changed
  bool _wasNight = false;
  bool _mouseDown = false;
  bool _sidestepping = false;
  bool _toppedUp = false;  // stopped to fill the tank this dusk
  bool _wasDead = false;
  int _actions = 0;
  std::string _last;
};

}  // namespace game
