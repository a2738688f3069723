#pragma once
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

// A trigger volume of the locomotive that swallows fuel items (coal) thrown or carried
// into it, refuels the train and moves the tutorial on. Hooks: OnTriggerEnter.
class TrainFuelZone : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
