#pragma once
#include "engine/core/Component.h"

namespace game {

// Lays the inventory slots out in one row, left to right in tree order, centred on the bar,
// so a removed slot closes its gap. Hooks: LateUpdate (after the inventory changed slots).
class SlotBarLayout : public engine::Behaviour {
 public:
  float cellSize = 120.0f;  // [canvas units]
  float spacing = 14.0f;    // [canvas units]
  void LateUpdate() override;
};

}  // namespace game
