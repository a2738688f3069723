// Spawn rosters: summing the weights and the weighted draw.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/enemies/DayEnemyData.h"

using game::DayEnemyData;
using Type = game::DayEnemyProperty::EnemyType;

namespace {
// SumChances adds to chanceSum instead of resetting it, so it runs exactly once here on a fresh
// roster.
DayEnemyData Roster(std::initializer_list<std::pair<Type, float>> entries) {
  DayEnemyData d;
  for (auto [type, weight] : entries) d.enemies.push_back({type, weight});
  d.SumChances();
  return d;
}
}  // namespace

TEST(DayEnemyData, DrawsFallOnTheEntryWhoseRunningTotalFirstExceedsThem) {
  engine::Log::SetEcho(false);
  const DayEnemyData d = Roster({{Type::Wolf, 1.0f}, {Type::Bandit, 3.0f}});
  ASSERT_EQ(d.chanceSum, 4.0f);
  // The running totals are 1 for the Wolf and 4 for the Bandit. A draw of 0.999 is below 1 and
  // gives the Wolf; 1.0 is not, but is below 4, so the Bandit comes. 4.0 is below neither, which
  // logs the error and falls back to Zombie.
  struct Case {
    float r;
    Type expected;
    bool error;
  } cases[] = {
      {0.0f, Type::Wolf, false},      {0.999f, Type::Wolf, false},
      {1.0f, Type::Bandit, false},    // a boundary goes to the later entry
      {3.999f, Type::Bandit, false},  {4.0f, Type::Zombie, true},  // the closed end of the draw
  };
  for (const Case& k : cases) {
    // The log accumulates, so without this an error from an earlier case would satisfy or spoil a
    // later one.
    engine::Log::Clear();
    EXPECT_EQ(d.PickEnemy(k.r), k.expected) << "r = " << k.r;
    EXPECT_EQ(engine::Log::Contains("GetRandomEnemy() Error"), k.error) << "r = " << k.r;
  }
}

TEST(DayEnemyData, ZeroWeightsAndEmptyRostersNeverDrawAnEntry) {
  engine::Log::SetEcho(false);
  const DayEnemyData zeros = Roster({{Type::Wolf, 0.0f}, {Type::Vampire, 0.0f}});
  const DayEnemyData empty = Roster({});
  const DayEnemyData gap = Roster({{Type::Wolf, 0.0f}, {Type::Vampire, 2.0f}});
  engine::Random::InitState(7);
  for (int i = 0; i < 50; ++i) {
    engine::Log::Clear();
    EXPECT_EQ(zeros.GetRandomEnemy(), Type::Zombie);
    EXPECT_TRUE(engine::Log::Contains("GetRandomEnemy() Error"));
    EXPECT_EQ(empty.GetRandomEnemy(), Type::Zombie);
    // Only the Wolf is ruled out, because a draw of exactly 2, the closed end, would fall through
    // to Zombie.
    EXPECT_NE(gap.GetRandomEnemy(), Type::Wolf);  // a weight of 0 is never chosen
  }
}

TEST(DayEnemyData, ASingleEntryIsReturnedWithoutADraw) {
  DayEnemyData d;
  d.enemies.push_back({Type::Werewolf, 0.0f});  // its weight and the sum do not matter
  d.chanceSum = 0.0f;
  // The same seed is set twice: the first run records the value that comes first, and the second
  // must still yield it after GetRandomEnemy.
  engine::Random::InitState(11);
  const float first = engine::Random::value();
  engine::Random::InitState(11);
  engine::Log::Clear();
  EXPECT_EQ(d.GetRandomEnemy(), Type::Werewolf);
  EXPECT_FALSE(engine::Log::Contains("GetRandomEnemy() Error"));
  EXPECT_EQ(engine::Random::value(), first);  // the random source was not touched
}

TEST(DayEnemyData, SummingTwiceDoublesTheTotalAndDrawsPastTheWeightsFallThrough) {
  engine::Log::SetEcho(false);
  DayEnemyData d = Roster({{Type::Wolf, 1.0f}, {Type::Bandit, 3.0f}});
  // The second call adds another 4 to the 4 already there. The weights still end at 4, so a draw
  // of 5 matches no entry.
  d.SumChances();
  EXPECT_EQ(d.chanceSum, 8.0f);
  engine::Log::Clear();
  EXPECT_EQ(d.PickEnemy(5.0f), Type::Zombie);
  EXPECT_TRUE(engine::Log::Contains("GetRandomEnemy() Error"));
  // Over many draws about half land past the weights.
  engine::Random::InitState(3);
  int errors = 0;
  // Draws now span 0 to 8 while the entries cover only 0 to 4, so half of them log the error.
  for (int i = 0; i < 2000; ++i) {
    engine::Log::Clear();
    d.GetRandomEnemy();
    errors += engine::Log::Contains("GetRandomEnemy() Error") ? 1 : 0;
  }
  EXPECT_NEAR(errors / 2000.0, 0.5, 0.05);
}
