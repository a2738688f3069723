/*
 * Binds the slot bar's tuning fields to their names, units and limits.
 */
#include "game/player/InventoryConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<InventoryConfig>& InventoryConfig::Fields() {
  using engine::Row;
  using C = InventoryConfig;
  // The upper limit of 9 for maxItems matches the number keys 1 to 9 that Inventory::Update reads.
  static const engine::FieldTable<InventoryConfig> table{
      "InventoryConfig",
      {
          Row("maxItems", &C::maxItems, "slots", {1, 9}),
          Row("selectedSlotColor", &C::selectedSlotColor),
          Row("unselectedSlotColor", &C::unselectedSlotColor),
          Row("dropDistance", &C::dropDistance, "m", {0.01, 100}),
          Row("dropForce", &C::dropForce, "N s", {0, 10000}),
      }};
  return table;
}

}  // namespace game
