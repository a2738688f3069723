#pragma once
#include "engine/core/Engine.h"

namespace game {

// Shows the loop at work in the start-up scene: logs its hooks once each and runs a
// routine that logs every `interval` seconds of game time.
class Heartbeat : public engine::Behaviour {
 public:
  float interval = 1.0f;  // [s] between beats [Limit: > 0]
  int beats = 0;          // beats so far

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Beat();
  bool _loggedUpdate = false;
};

}  // namespace game
