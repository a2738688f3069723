#pragma once
#include "game/enemies/DayEnemyData.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Tuning of the night spawner: the limit, the spawn ring around the player, the height an
// enemy stands above the ground, and one roster per time of day plus the end zone's.
// Every field is authored (content/config/spawner.json); none has a default of its own.
struct EnemySpawnerConfig {
  int enemyLimit = 0;            // [Limit: >= 0] no spawn while this many enemies are counted
  float minSpawnRadius = 0.0f;   // [Units: m] [Limit: >= 0] inner radius of the spawn ring
  float maxSpawnRadius = 0.0f;   // [Units: m] [Limit: >= minSpawnRadius] outer radius
  float correctY = 0.0f;         // [Units: m] added to the ground point where an enemy stands
  DayEnemyData dayEnemies;       // summed at start; nothing draws from it
  DayEnemyData defaultNightEnemies;
  DayEnemyData purplerNightEnemies;
  DayEnemyData redNightEnemies;
  DayEnemyData greenNightEnemies;
  DayEnemyData endZoneEnemies;  // while the end zone's countdown runs, by day and night

  static const engine::FieldTable<EnemySpawnerConfig>& Fields();
};

}  // namespace game
