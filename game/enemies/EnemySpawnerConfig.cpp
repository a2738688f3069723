/*
 * Describes the spawner's settings as a table of named rows, each required and the numeric ones
 * bounded, plus a check across two fields.
 */
#include "game/enemies/EnemySpawnerConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<EnemySpawnerConfig>& EnemySpawnerConfig::Fields() {
  using engine::Need;
  using engine::Row;
  using C = EnemySpawnerConfig;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const engine::FieldTable<EnemySpawnerConfig> table{
      "EnemySpawnerConfig",
      {
          Row("enemyLimit", &C::enemyLimit, "enemies", {0, 10000}, Need::Required),
          Row("minSpawnRadius", &C::minSpawnRadius, "m", {0, 10000}, Need::Required),
          Row("maxSpawnRadius", &C::maxSpawnRadius, "m", {0, 10000}, Need::Required),
          Row("correctY", &C::correctY, "m", {-100, 100}, Need::Required),
          Row("dayEnemies", &C::dayEnemies, Need::Required),
          Row("defaultNightEnemies", &C::defaultNightEnemies, Need::Required),
          Row("purplerNightEnemies", &C::purplerNightEnemies, Need::Required),
          Row("redNightEnemies", &C::redNightEnemies, Need::Required),
          Row("greenNightEnemies", &C::greenNightEnemies, Need::Required),
          Row("endZoneEnemies", &C::endZoneEnemies, Need::Required),
      },
      [](const C& c, const engine::FieldPath& p) {
        // The row ranges test each radius alone, so their order is checked here. A minimum of 30
        // with a maximum of 20 fails; 20 with 20 passes and puts each spawn at exactly 20 m.
        if (c.maxSpawnRadius < c.minSpawnRadius)
          p.Child("maxSpawnRadius").Fail("value " + std::to_string(c.maxSpawnRadius) + " is below minSpawnRadius " +
                                         std::to_string(c.minSpawnRadius) + "; allowed: at least minSpawnRadius");
      },
      "maxSpawnRadius is at least minSpawnRadius."};
  return table;
}

}  // namespace game
