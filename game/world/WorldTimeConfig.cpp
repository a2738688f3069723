/*
 * Describes the day and night config as a table of keys, units and limits, built on the first call
 * and shared by later ones.
 */
#include "game/world/WorldTimeConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<WorldTimeConfig>& WorldTimeConfig::Fields() {
  using engine::Row;
  using C = WorldTimeConfig;
  // A day or night lasts at least 0.1 s, but the blend may be 0, which WorldTime::Update finishes
  // in a single step. The five looks are nested records and carry no range here.
  static const engine::FieldTable<WorldTimeConfig> table{
      "WorldTimeConfig",
      {
          Row("dayDuration", &C::dayDuration, "s", {0.1, 86400}),
          Row("nightDuration", &C::nightDuration, "s", {0.1, 86400}),
          Row("daySwitchDuration", &C::daySwitchDuration, "s", {0, 3600}),
          Row("daySkyDetailsRotation", &C::daySkyDetailsRotation, "degrees", {-3600, 3600}),
          Row("nightSkyDetailsRotation", &C::nightSkyDetailsRotation, "degrees", {-3600, 3600}),
          Row("addAxis", &C::addAxis, "degrees", {-3600, 3600}),
          Row("defaultNight", &C::defaultNight),
          Row("purpleNight", &C::purpleNight),
          Row("redNight", &C::redNight),
          Row("greenNight", &C::greenNight),
          Row("day", &C::day),
      }};
  return table;
}

}  // namespace game
