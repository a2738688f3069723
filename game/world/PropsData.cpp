/*
 * Builds the tables that describe PropsData and BuildingsData records: one row per key with its
 * unit, limits and need, then a check across fields. PropsRows is a template, so both records
 * share one set of rows, and BuildingsData appends its own. Each Fields() builds its table on the
 * first call and returns that same object afterwards. Row limits judge one value alone; the checks
 * compare pairs of values.
 */
#include "game/world/PropsData.h"

#include "engine/core/FieldTable.h"

namespace game {
namespace {
using engine::Field;
using engine::FieldPath;
using engine::Limits;
using engine::Need;

// The member pointer belongs to PropsData while the row must be typed for R; applying it to an R&
// inside a lambda lets BuildingsData use the fields it inherits. R must therefore be PropsData or
// derive from it.
template <class R, class T>
Field<R> Member(const char* key, T PropsData::*member, const char* unit, Limits limits, Need need = Need::Required) {
  return engine::RowBy<R, T>(key, [member](R& r) -> T& { return r.*member; }, unit, limits, need);
}

// The rows every props kind shares, for PropsData and BuildingsData alike.
template <class R>
std::vector<Field<R>> PropsRows() {
  return {
      Member<R>("spawnChance", &PropsData::spawnChance, "", {0, 1}, Need::Optional),
      Member<R>("minSpawnX", &PropsData::minSpawnX, "units", {0, 1000}),
      Member<R>("maxSpawnX", &PropsData::maxSpawnX, "units", {0, 1000}),
      Member<R>("contBounds", &PropsData::contBounds, "units", {1, 10000}),
      Member<R>("minSizeMultiplier", &PropsData::minSizeMultiplier, "", {0.01, 100}),
      Member<R>("maxSizeMultiplier", &PropsData::maxSizeMultiplier, "", {0.01, 100}),
      Member<R>("minCount", &PropsData::minCount, "slots", {0, 100}),
      Member<R>("maxCount", &PropsData::maxCount, "slots", {0, 100}),
      Member<R>("maxGenerationPerUpdate", &PropsData::maxGenerationPerUpdate, "segments", {0, 1000}, Need::Optional),
      Member<R>("minRotationY", &PropsData::minRotationY, "degrees", {-3600, 3600}),
      Member<R>("maxRotationY", &PropsData::maxRotationY, "degrees", {-3600, 3600}),
  };
}

// Equal values pass, so a range may be a single value. The failure is reported on the max key:
// minCount 5 with maxCount 3 fails at maxCount, as 3 below minCount 5. Int fields widen to double
// exactly.
void CheckOrder(double min, double max, const char* minKey, const char* maxKey, const FieldPath& p) {
  if (min > max)
    p.Child(maxKey).Fail("value " + engine::NumberText(max) + " is below " + minKey + " " + engine::NumberText(min) +
                         "; allowed: at least " + minKey);
}

void CheckProps(const PropsData& d, const FieldPath& p) {
  CheckOrder(d.minSpawnX, d.maxSpawnX, "minSpawnX", "maxSpawnX", p);
  CheckOrder(d.minCount, d.maxCount, "minCount", "maxCount", p);
  CheckOrder(d.minSizeMultiplier, d.maxSizeMultiplier, "minSizeMultiplier", "maxSizeMultiplier", p);
}

// Text only: keep it in step with the pairs that CheckProps compares.
const char* kPropsRule = "each min is at most its max (spawn x, count, size multiplier)";
}  // namespace

const engine::FieldTable<PropsData>& PropsData::Fields() {
  static const engine::FieldTable<PropsData> table{"PropsData", PropsRows<PropsData>(), CheckProps, kPropsRule};
  return table;
}

const engine::FieldTable<BuildingsData>& BuildingsData::Fields() {
  static const engine::FieldTable<BuildingsData> table = [] {
    using C = BuildingsData;
    std::vector<Field<C>> rows = PropsRows<C>();
    // The rows are moved out of a temporary vector that lives until the loop ends; the shared rows
    // stay first.
    for (Field<C>& f : std::vector<Field<C>>{
             engine::Row("enemySpawnChance", &C::enemySpawnChance, "", {0, 1}),
             engine::Row("itemCorrectY", &C::itemCorrectY, "units", {-100, 100}, Need::Required),
             engine::Row("enemyCorrectY", &C::enemyCorrectY, "units", {-100, 100}, Need::Required),
             engine::Row("minSaveZoneGenerateDistance", &C::minSaveZoneGenerateDistance, "units", {0, 100000}, Need::Required),
             engine::Row("minEnemyCount", &C::minEnemyCount, "enemies", {0, 100}, Need::Required),
             engine::Row("maxEnemyCount", &C::maxEnemyCount, "enemies", {0, 100}, Need::Required),
             engine::Row("minItemsCount", &C::minItemsCount, "items", {0, 100}, Need::Required),
             engine::Row("maxItemsCount", &C::maxItemsCount, "items", {0, 100}, Need::Required),
         })
      rows.push_back(std::move(f));
    return engine::FieldTable<C>{"BuildingsData", std::move(rows),
                                 [](const C& d, const FieldPath& p) {
                                   // The shared pairs need this explicit call, since the table is
                                   // given this lambda as its check instead of CheckProps.
                                   CheckProps(d, p);
                                   CheckOrder(d.minEnemyCount, d.maxEnemyCount, "minEnemyCount", "maxEnemyCount", p);
                                   CheckOrder(d.minItemsCount, d.maxItemsCount, "minItemsCount", "maxItemsCount", p);
                                 },
                                 std::string(kPropsRule) + "; likewise the enemy and item counts"};
  }();
  return table;
}

}  // namespace game
