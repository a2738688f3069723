#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"

namespace game {

// The lobby's start area: while the player stands inside, a big countdown pops up its
// numbers (3, 2, 1 with the defaults), then "GO!", and the main run is loaded. Leaving the
// area cancels it; coming back starts again from the top. Time stands still in each pop,
// so with the defaults the load starts about 3 + 4 x 0.5 + 0.5 = 5.5 s after entering.
// Hooks: Start (rest scale), OnTriggerEnter/OnTriggerExit. Authored in content/config/lobby.json.
class LevelTimer : public engine::Behaviour {
 public:
  // --- authored ---
  float _countdownDuration = 3.0f;  // [s] [Limit: > 0] the first number shown is this rounded up
  engine::Ref<engine::ui::Label> _gameStartsInText;  // heading shown while counting
  engine::Ref<engine::ui::Label> _countdownText;     // the numbers and "GO!"
  float _popAnimationDuration = 0.5f;  // [s] [Limit: >= 0] one pop
  float _scaleMultiplier = 1.5f;       // peak scale of a pop
  float _delayAfterEndTimer = 0.5f;    // [s] [Limit: >= 0] after "GO!", before the load

  bool isPlayerInside() const { return _isPlayerInside; }
  bool counting() const { return _countdown.IsRunning(); }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine CountdownSequence();
  engine::Routine AnimateNumberPopup(std::string text);
  void SetCountdownScale(const engine::Vector3& s);

  bool _isPlayerInside = false;
  engine::RoutineHandle _countdown;
  engine::Vector3 _restScale{1.0f};
};

}  // namespace game
