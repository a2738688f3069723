/*
 * Describes the player's settings as a table of name, member, unit and limits.
 */
#include "game/player/PlayerConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<PlayerConfig>& PlayerConfig::Fields() {
  using engine::Row;
  using C = PlayerConfig;
  // Built once, on the first call. The health bar divides by health, so its lower limit must stay
  // above zero.
  static const engine::FieldTable<PlayerConfig> table{
      "PlayerConfig",
      {
          Row("health", &C::health, "hp", {0.001, 1000000}),
          Row("regenerationPerSecond", &C::regenerationPerSecond, "hp/s", {0, 10000}),
          Row("disableMusicDistance", &C::disableMusicDistance, "m", {0, 1000000}),
      }};
  return table;
}

}  // namespace game
