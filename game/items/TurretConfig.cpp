/*
 * Lists the turret's authored values for the engine's field table, with units and ranges where
 * they apply.
 */
#include "game/items/TurretConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<TurretConfig>& TurretConfig::Fields() {
  using engine::Row;
  using T = TurretConfig;
  // The range of fireInterval begins at 0.01 rather than 0, which keeps a zero pause between shots
  // outside the limits.
  static const engine::FieldTable<T> table{
      "TurretConfig",
      {
          Row("detectionRadius", &T::detectionRadius, "m", {0, 1000}),
          Row("enemyLayer", &T::enemyLayer),
          Row("rotationSpeed", &T::rotationSpeed, "1/s", {0, 1000}),
          Row("damage", &T::damage, "hp", {0, 100000}),
          Row("bullets", &T::bullets, "shots", {0, 100000}),
          Row("fireInterval", &T::fireInterval, "s", {0.01, 600}),
          Row("price", &T::price, "money", {0, 1000000}),
      }};
  return table;
}

}  // namespace game
