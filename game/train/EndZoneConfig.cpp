/*
 * Describes the end zone settings as one field table, built on first use and shared by later
 * calls.
 */
#include "game/train/EndZoneConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<EndZoneConfig>& EndZoneConfig::Fields() {
  using engine::Need;
  using engine::Row;
  using C = EndZoneConfig;
  // Both zone distances may be negative, but the brake distance may not, and its row alone is
  // marked required.
  static const engine::FieldTable<EndZoneConfig> table{
      "EndZoneConfig",
      {
          Row("timerZoneDistance", &C::timerZoneDistance, "units", {-10000, 10000}),
          Row("gameCompleteZoneDistance", &C::gameCompleteZoneDistance, "units", {-10000, 10000}),
          Row("timerTime", &C::timerTime, "s", {0.001, 3600}),
          Row("trainBreakDistanceStart", &C::trainBreakDistanceStart, "units", {0, 100000}, Need::Required),
          Row("rewardBonds", &C::rewardBonds, "bonds", {0, 1000000}),
      }};
  return table;
}

}  // namespace game
