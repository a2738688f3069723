/*
 * Describes the gun values to the engine's field tables, tying each key to a member and giving the
 * numbers a unit and a range. The three kinds of gun share one record type, so a single set of
 * rows serves them all.
 */
#include "game/items/GunConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<GunConfig::GunData>& GunConfig::GunData::Fields() {
  using engine::Row;
  using D = GunConfig::GunData;
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. Gun::DamageAt divides by maxDistanceAttack, whose range here starts at 0.01 rather than
  // 0.
  static const engine::FieldTable<D> table{
      "GunData",
      {
          Row("maxDistanceAttack", &D::maxDistanceAttack, "m", {0.01, 100000}),
          Row("minDamage", &D::minDamage, "hp", {0, 100000}),
          Row("maxDamage", &D::maxDamage, "hp", {0, 100000}),
          Row("rechargeTime", &D::rechargeTime, "s", {0, 60}),
          Row("shootDelay", &D::shootDelay, "s", {0, 60}),
          Row("magazineCapacity", &D::magazineCapacity, "bullets", {0, 1000}),
      }};
  return table;
}

const engine::FieldTable<GunConfig>& GunConfig::Fields() {
  using engine::Row;
  static const engine::FieldTable<GunConfig> table{
      "GunConfig",
      {
          Row("enemyMask", &GunConfig::enemyMask),
          Row("revolver", &GunConfig::revolver),
          Row("shotgun", &GunConfig::shotgun),
          Row("riffle", &GunConfig::riffle),
      }};
  return table;
}

}  // namespace game
