#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

// A trigger volume of the locomotive that seats the player at the controls when the
// player walks into it. Hooks: OnTriggerEnter.
class TrainControlZone : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
