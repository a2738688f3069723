#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// Turns the locomotive's and tender's wheels with the train's speed, each by its own
// radius, about its local x axis (the axle). Hooks: Update. Reads the Train on its object.
class TrainWheels : public engine::Behaviour {
 public:
  struct Wheel {
    engine::Ref<engine::GameObject> object;
    float radius = 0.5f;  // [units] [Limit: > 0]
    float angle = 0.0f;   // [radians] kept within one turn
  };
  std::vector<Wheel> wheels;

  void Update() override;
};

}  // namespace game
