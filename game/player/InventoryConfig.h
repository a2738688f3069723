#pragma once
#include "engine/core/Math.h"

namespace game {

// Tuning of the slot bar. Defaults are the constructor's; the authored values come from
// content/config/inventory.json.
struct InventoryConfig {
  int maxItems = 5;                             // [slots] [Limit: >= 1] the bag's slot counts
  engine::Color selectedSlotColor{1.0f};        // background of the selected slot
  engine::Color unselectedSlotColor{1.0f};      // background of the other slots
  float dropDistance = 1.0f;                    // [m] [Limit: > 0] how far ahead a dropped item lands
  float dropForce = 50.0f;                      // [N s] [Limit: >= 0] impulse throwing it forward
};

}  // namespace game
