/*
 * Describes one enemy kind's record as a table of named fields with units and limits, and defines
 * how its item kind is read and written as a plain number. The codec specialization stands ahead
 * of the table because it must be declared before anything instantiates it. The closing check
 * rejects an empty id.
 */
#include "game/enemies/EnemyData.h"

#include "engine/core/FieldTable.h"

namespace engine {
// The item kind by its number, as the item's own table writes it (0 to 3 are unused).
template <>
struct FieldCodec<game::Item::ItemType> {
  static std::string Allowed(Limits, std::string_view) { return "an item kind's number in [0, 22]"; }
  static void Read(const nlohmann::json& v, game::Item::ItemType& out, Limits, const std::string& allowed, const FieldPath& p) {
    // The type is tested first, since converting a string to a number would throw. The range is
    // tested as long long, before narrowing to int could wrap a huge value into range. So 22
    // passes, while 23, -1 and 3.0 are refused.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 22) p.Refuse(v, "is not an item kind", allowed);
    out = static_cast<game::Item::ItemType>(v.get<int>());
  }
  static nlohmann::json Write(game::Item::ItemType t) { return static_cast<int>(t); }
};
}  // namespace engine

namespace game {

const engine::FieldTable<EnemyData>& EnemyData::Fields() {
  using engine::Need;
  using engine::Row;
  using C = EnemyData;
  // The lower limit on health keeps it above zero, which Enemy::UpdateHealthBar needs because it
  // divides by it.
  static const engine::FieldTable<EnemyData> table{
      "EnemyData",
      {
          Row("itemType", &C::itemType),
          Row("id", &C::id, Need::Required),
          Row("health", &C::health, "hp", {0.001, 1000000}),
          Row("speed", &C::speed, "", {0, 1000}),
          Row("damage", &C::damage, "hp", {0, 100000}),
          Row("damageDelay", &C::damageDelay, "s", {0.01, 600}),
          Row("damageRadius", &C::damageRadius, "m", {0, 1000}),
          Row("distanceTarget", &C::distanceTarget, "m", {0, 100000}),
          Row("rangeAttack", &C::rangeAttack),
          Row("jumpForce", &C::jumpForce, "N s", {0, 100000}),
          Row("jumpDelay", &C::jumpDelay, "s", {0, 600}),
          Row("navSpeed", &C::navSpeed, "m/s", {0, 1000}),
          Row("stopDistance", &C::stopDistance, "m", {0, 1000}),
          Row("price", &C::price, "money", {0, 1000000}),
          Row("daySpeedMultiplier", &C::daySpeedMultiplier, "", {0, 100}),
          Row("dayDamageMultiplier", &C::dayDamageMultiplier, "", {0, 100}),
          Row("dayTargetDistanceMultiplier", &C::dayTargetDistanceMultiplier, "", {0, 100}),
          Row("wireSlowSpeedMultiplier", &C::wireSlowSpeedMultiplier, "", {0, 10}),
      },
      [](const EnemyData& d, const engine::FieldPath& p) {
        // Need::Required concerns the key's presence; this covers an id that is present but blank.
        if (d.id.empty()) p.Child("id").Fail("value \"\" is empty; allowed: the kind's id (\"zombie\", \"bandit\", ...)");
      },
      "id is not empty."};
  return table;
}

}  // namespace game
