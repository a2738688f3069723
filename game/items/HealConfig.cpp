/*
 * Describes the heal items' values to the engine's field tables. Bandage and snake oil share one
 * record type and therefore one set of rows.
 */
#include "game/items/HealConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<HealItemData>& HealItemData::Fields() {
  using engine::Row;
  // HealBandage::Update divides by healTime, whose range here starts at 0.001 rather than 0.
  static const engine::FieldTable<HealItemData> table{
      "HealItemData",
      {
          Row("healValue", &HealItemData::healValue, "hp", {0, 1000000}),
          Row("healTime", &HealItemData::healTime, "s", {0.001, 3600}),
      }};
  return table;
}

const engine::FieldTable<HealConfig>& HealConfig::Fields() {
  using engine::Row;
  static const engine::FieldTable<HealConfig> table{
      "HealConfig",
      {
          Row("healBandage", &HealConfig::healBandage),
          Row("healSnakeOil", &HealConfig::healSnakeOil),
      }};
  return table;
}

}  // namespace game
