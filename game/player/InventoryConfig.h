#pragma once
#include "engine/core/Math.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Tuning of the slot bar. Defaults are the constructor's; the authored values come from
// content/config/inventory.json.
struct InventoryConfig {
  int maxItems = 5;                             // the bag's slot counts
  engine::Color selectedSlotColor{1.0f};        // background of the selected slot
  engine::Color unselectedSlotColor{1.0f};      // background of the other slots
  float dropDistance = 1.0f;                    // how far ahead a dropped item lands
  float dropForce = 50.0f;                      // impulse throwing it forward

  static const engine::FieldTable<InventoryConfig>& Fields();  // units and limits: InventoryConfig.cpp
};

}  // namespace game
