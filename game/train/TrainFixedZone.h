#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

// A trigger volume of the locomotive that covers the whole train: while the player's
// body is inside, it is a child of the train (so it rides along) and the train counts
// as occupied. Hooks: OnTriggerEnter, OnTriggerExit.
class TrainFixedZone : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
