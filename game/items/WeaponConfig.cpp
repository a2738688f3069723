/*
 * Builds the field tables of the weapon settings. WeaponData and MolotovData list plain numbers
 * with units and ranges, and WeaponConfig puts those records together, with the shovel, pickaxe
 * and axe sharing one layout.
 */
#include "game/items/WeaponConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<WeaponData>& WeaponData::Fields() {
  using engine::Row;
  // attackDistance may not be 0, as the hit ray needs some length; both delays may.
  static const engine::FieldTable<WeaponData> table{
      "WeaponData",
      {
          Row("attackDistance", &WeaponData::attackDistance, "m", {0.01, 100}),
          Row("damage", &WeaponData::damage, "hp", {0, 100000}),
          Row("attackDelay", &WeaponData::attackDelay, "s", {0, 60}),
          Row("damageDelay", &WeaponData::damageDelay, "s", {0, 60}),
      }};
  return table;
}

const engine::FieldTable<WeaponConfig::MolotovData>& WeaponConfig::MolotovData::Fields() {
  using engine::Row;
  using M = WeaponConfig::MolotovData;
  // yCorrect alone may be negative, which means a fire below the ground point.
  static const engine::FieldTable<M> table{
      "MolotovData",
      {
          Row("dropForce", &M::dropForce, "N s", {0, 10000}),
          Row("fireDamagePerSecond", &M::fireDamagePerSecond, "hp/s", {0, 100000}),
          Row("fireDuration", &M::fireDuration, "s", {0, 600}),
          Row("yCorrect", &M::yCorrect, "m", {-10, 10}),
      }};
  return table;
}

const engine::FieldTable<WeaponConfig>& WeaponConfig::Fields() {
  using engine::Row;
  // No row here has a range of its own: the first is a layer mask, the others are records whose
  // own tables hold the limits.
  static const engine::FieldTable<WeaponConfig> table{
      "WeaponConfig",
      {
          Row("enemyMask", &WeaponConfig::enemyMask),
          Row("shovel", &WeaponConfig::shovel),
          Row("pickaxe", &WeaponConfig::pickaxe),
          Row("axe", &WeaponConfig::axe),
          Row("molotovData", &WeaponConfig::molotovData),
      }};
  return table;
}

}  // namespace game
