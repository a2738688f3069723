/*
 * Describes the bag's two settings to the engine's field table, each with its name, member, unit
 * and limits.
 */
#include "game/items/BagConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<BagConfig>& BagConfig::Fields() {
  using engine::Row;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const engine::FieldTable<BagConfig> table{
      "BagConfig",
      {
          Row("maxCount", &BagConfig::maxCount, "items", {1, 1000}),
          Row("maxDistanceDrop", &BagConfig::maxDistanceDrop, "m", {0.01, 100}),
      }};
  return table;
}

}  // namespace game
