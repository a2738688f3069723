/*
 * Looks up an enemy kind's record by id and describes the shared tuning as a table of named fields
 * with units and limits. The table ends with a check across records, which a single field's limits
 * cannot express. Find returns the first match, so that check is what makes an id pick exactly one
 * record.
 */
#include "game/enemies/EnemyConfig.h"

#include <set>

#include "engine/core/FieldTable.h"

namespace game {

const EnemyData* EnemyConfig::Find(std::string_view id) const {
  // The result points into enemyDatas, so it stays valid only while that vector is neither resized
  // nor replaced.
  for (const EnemyData& d : enemyDatas)
    if (d.id == id) return &d;
  return nullptr;
}

const engine::FieldTable<EnemyConfig>& EnemyConfig::Fields() {
  using engine::Need;
  using engine::Row;
  using C = EnemyConfig;
  static const engine::FieldTable<EnemyConfig> table{
      "EnemyConfig",
      {
          Row("headShotDamageMultiplier", &C::headShotDamageMultiplier, "", {0, 100}),
          Row("airSpeedMultiplier", &C::airSpeedMultiplier, "", {0, 10}),
          Row("airLimitMiltiplier", &C::airLimitMiltiplier, "", {0, 10}),
          Row("groundCheckRadius", &C::groundCheckRadius, "m", {0, 10}),
          Row("groundDrag", &C::groundDrag, "", {0, 1000}),
          Row("rotationSpeed", &C::rotationSpeed, "1/s", {0, 1000}),
          Row("groundedCooldown", &C::groundedCooldown, "s", {0, 10}),
          Row("acceleration", &C::acceleration, "m/s²", {0, 1000}),
          Row("outlineColor", &C::outlineColor),
          Row("outlineWidth", &C::outlineWidth, "px", {0, 100}),
          Row("multiple", &C::multiple),
          Row("grabItem", &C::grabItem),
          Row("enemyDatas", &C::enemyDatas, Need::Required),
          Row("zombie", &C::zombie, Need::Required),
      },
      [](const EnemyConfig& c, const engine::FieldPath& p) {
        // The later record is the one reported: for ids zombie, wolf, zombie the failure names
        // element 2. The separate zombie record takes no part.
        std::set<std::string> seen;
        for (size_t i = 0; i < c.enemyDatas.size(); ++i)
          if (!seen.insert(c.enemyDatas[i].id).second)
            p.Child("enemyDatas").Element(i).Child("id").Fail("value \"" + c.enemyDatas[i].id +
                                                               "\" is taken by an earlier record; allowed: one record per id");
      },
      "every record of enemyDatas has its own id."};
  return table;
}

}  // namespace game
