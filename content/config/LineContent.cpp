/*
 * Defines the field tables that pair the keys of buildings.json with struct members and the limits
 * on their values. The top record holds lists of the other two, so their tables govern the objects
 * inside those lists. Each table is a local static, built on first use and shared by later calls.
 */
#include "content/config/LineContent.h"

#include "engine/core/FieldTable.h"

namespace content {
using engine::Need;
using engine::Row;

// Leaving out `weight` keeps the struct's 1, and the lower limit rules out a weight of zero. With
// weights 1 and 3, the second entry is drawn 3 times in 4.
const engine::FieldTable<LootEntry>& LootEntry::Fields() {
  using C = LootEntry;
  static const engine::FieldTable<C> table{"LootEntry",
                                           {
                                               Row("name", &C::name, Need::Required),
                                               Row("weight", &C::weight, "", {1, 100}),
                                           }};
  return table;
}

// All four keys are required, so the struct's zeros never stand in for a forgotten value. The
// chance counts against the building: 30 means it is laid 70 times in 100.
const engine::FieldTable<EventBuildingEntry>& EventBuildingEntry::Fields() {
  using C = EventBuildingEntry;
  static const engine::FieldTable<C> table{"EventBuildingEntry",
                                           {
                                               Row("distanceMeter", &C::distanceMeter, "world z", {-1000000, 1000000}, Need::Required),
                                               Row("x", &C::x, "world x", {-1000, 1000}, Need::Required),
                                               Row("chancePercent", &C::chancePercent, "% left out", {0, 100}, Need::Required),
                                               Row("templates", &C::templates, Need::Required),
                                           }};
  return table;
}

// No key is required here: a list left out of the file stays empty.
const engine::FieldTable<LineContentConfig>& LineContentConfig::Fields() {
  using C = LineContentConfig;
  static const engine::FieldTable<C> table{"LineContentConfig",
                                           {
                                               Row("smallProps", &C::smallProps),
                                               Row("bigProps", &C::bigProps),
                                               Row("buildings", &C::buildings),
                                               Row("scatteredEnemies", &C::scatteredEnemies),
                                               Row("buildingEnemy", &C::buildingEnemy),
                                               Row("guards", &C::guards),
                                               Row("items", &C::items),
                                               Row("eventBuildings", &C::eventBuildings),
                                           }};
  return table;
}

}  // namespace content
