#pragma once
#include "engine/core/Engine.h"

namespace game {

// Carries the world's boundary colliders (tagged "WorldBound") along the line with the
// player. Hooks: Update. Reads no configuration.
class WorldBounds : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace game
