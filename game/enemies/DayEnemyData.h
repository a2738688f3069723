#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// One entry of a spawn roster: the kind it yields and its relative weight.
struct DayEnemyProperty {
  // The enemy kinds; the spawner indexes its enemy templates by this number, so the
  // templates are listed in this order (EnemyTemplateNames).
  enum class EnemyType : int32_t {
    Zombie = 0,
    ZombieAngry = 1,
    Bandit = 2,
    Vampire = 3,
    Wolf = 4,
    Werewolf = 5,
    Zombie2 = 6,
    Zombie3 = 7,
    Bandit2 = 8,
    Bandit3 = 9,
    Wolf2 = 10,
    Wolf3 = 11,
  };
  static constexpr int kEnemyTypeCount = 12;
  // "Zombie", "ZombieAngry", ...; "" for a number outside the enum.
  static const char* EnemyTypeName(EnemyType type);

  EnemyType enemyType = EnemyType::Zombie;
  float chanceValue = 0.0f;  // [Limit: >= 0] relative weight

  static const engine::FieldTable<DayEnemyProperty>& Fields();
};

// A spawn roster: its spawn gate and weighted entries. The spawner sums the weights once
// (SumChances) and then draws a kind per spawn (GetRandomEnemy).
struct DayEnemyData {
  using EnemyType = DayEnemyProperty::EnemyType;

  int spawnRate = 0;                        // one attempt passes with probability 1/(spawnRate + 1)
  std::vector<DayEnemyProperty> enemies;    // in order: the order decides ties in the draw
  float chanceSum = 0.0f;                   // authored (normally 0); SumChances adds onto it

  // Adds every entry's weight to chanceSum; it does not reset it first, so a second call
  // doubles the total.
  void SumChances();
  // One entry: that entry, without a random draw. Otherwise a draw r in [0, chanceSum]
  // walked through PickEnemy.
  EnemyType GetRandomEnemy() const;
  // The first entry whose running weight total is strictly above r; with none (r at or
  // past the total, all weights 0, no entries) logs "GetRandomEnemy() Error" and gives
  // Zombie.
  EnemyType PickEnemy(float r) const;

  static const engine::FieldTable<DayEnemyData>& Fields();
};

}  // namespace game
