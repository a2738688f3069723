#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/enemies/EnemySpawnerConfig.h"

namespace game {

class Enemy;

// The single spawner of free-roaming enemies. The world generator asks it for one enemy a
// frame (Spawn): by day none, at night one drawn from that night's roster, and while the
// end zone's countdown runs one from the end-zone roster at any hour; each lands on a ring
// around the player, dropped onto the ground by a ray. It counts its own enemies that are
// alive and awake, refuses at the limit, and switches the night music on and off.
// Hooks: Awake (instance slot, the end zone's hook, state dump), Start (sums the rosters),
// OnEnable / OnDisable (the enemy events), OnDestroy. Reads EnemySpawnerConfig
// (content/config/spawner.json), WorldTime, Player, WorldGenerator's configuration.
class EnemySpawner : public engine::Behaviour {
 public:
  using EnemyType = DayEnemyProperty::EnemyType;
  static inline EnemySpawner* instance = nullptr;

  EnemySpawnerConfig config;
  // One template per EnemyType, at the index equal to its number.
  std::vector<const engine::Template*> enemyTemplates;

  // The enemies this spawner made that are alive and awake, refreshed at every enemy event
  // and before every spawn. Building guards and scattered enemies are not its own: counted,
  // a town's guards would fill the limit and the night would stay empty.
  int32_t enemyCount = 0;
  bool attackSpawnRate = false;  // end-zone mode
  int spawned = 0;               // enemies this spawner has made so far

  // The new enemy, or nullptr (the limit, by day, a closed gate, no ground there).
  Enemy* Spawn();
  void SetActiveAttackSpawnRate(bool active) { attackSpawnRate = active; }
  // True with no save zone yet; otherwise whether the player stands within the newest save
  // zone's half sizes (edges included).
  bool PlayerInSaveZone() const;
  // Sums the five time-of-day rosters (not the end zone's), as before the first tick.
  void SumChances();

  // One attempt on `roster`: the gate, the kind, the ring point, the end-zone limit and the
  // ground ray, each able to end it with nullptr.
  Enemy* TrySpawnEnemy(const DayEnemyData& roster);
  // Whether this spawner made `enemy`.
  bool Made(const Enemy* enemy) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Every enemy event (onSpawn, onDeath, onDisable) recounts; the events carry no enemy.
  void Recount();
  std::vector<engine::Ref<Enemy>> _made;  // alive ones; the dead are dropped at a recount
};

}  // namespace game
