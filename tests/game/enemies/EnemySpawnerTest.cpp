// The night spawner: the count and the limit, the rosters by time of day and the end zone,
// the gate, the ring, the end-zone limit, the ground ray, the yaw and the night music.
#include "game/enemies/EnemySpawner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/EndZone.h"
#include "game/player/Player.h"
#include "game/world/WorldGenerator.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Templates;
using engine::Vector3;
using game::DayEnemyData;
using game::Enemy;
using game::EnemySpawner;
using TimeOfDay = game::WorldTime::TimeOfDay;
using EnemyType = game::DayEnemyProperty::EnemyType;

DayEnemyData Roster(int spawnRate, EnemyType only) { return DayEnemyData{spawnRate, {{only, 1.0f}}, 0.0f}; }

// A spawner over flat ground (top at y = 0) with one plain template per enemy kind, named
// after the kind, a player at the origin and a clock.
struct SpawnerTest : ::testing::Test {
  testing_support::TestEngine t;
  EnemySpawner* spawner = nullptr;
  game::Player* player = nullptr;
  game::WorldTime* clock = nullptr;

  void SetUp() override {
    engine::Random::InitState(7);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    player = GameObject::Create("Player")->AddComponent<game::Player>();
    clock = GameObject::Create("World Time")->AddComponent<game::WorldTime>();
    GameObject* g = GameObject::Create("Enemy Spawner");
    spawner = g->AddComponent<EnemySpawner>();
    auto& c = spawner->config;
    c.enemyLimit = 1000;
    c.minSpawnRadius = 20.0f;
    c.maxSpawnRadius = 40.0f;
    c.correctY = 0.25f;
    c.dayEnemies = Roster(0, EnemyType::Wolf2);
    c.defaultNightEnemies = Roster(0, EnemyType::Zombie);
    c.purplerNightEnemies = Roster(0, EnemyType::Vampire);
    c.redNightEnemies = Roster(0, EnemyType::Bandit);
    c.greenNightEnemies = Roster(0, EnemyType::Wolf);
    c.endZoneEnemies = Roster(0, EnemyType::Werewolf);
    for (int i = 0; i < game::DayEnemyProperty::kEnemyTypeCount; ++i) {
      const std::string name = game::DayEnemyProperty::EnemyTypeName(EnemyType(i));
      spawner->enemyTemplates.push_back(Templates::Register("Test " + name, [name](GameObject& root) {
        root.name = name;
        root.AddComponent<Enemy>()->id = name;
      }));
    }
    t.Frames(2);  // a physics step takes the ground into the world; Start sums the rosters
  }
  void Night(TimeOfDay when) { clock->timeOfDay = when; }
  // The kind that came, "" for none.
  std::string Kind(Enemy* e) { return e ? e->gameObject()->name : ""; }
};

TEST_F(SpawnerTest, EachTimeOfDayDrawsFromItsOwnRosterAndTheEndZoneFromItsOwnAtAnyHour) {
  struct Case {
    TimeOfDay when;
    bool endZone;
    const char* kind;
  };
  const Case cases[] = {
      {TimeOfDay::Day, false, ""},               // by day nothing, the day roster included
      {TimeOfDay::DefaultNight, false, "Zombie"}, {TimeOfDay::PurplerNight, false, "Vampire"},
      {TimeOfDay::RedNight, false, "Bandit"},     {TimeOfDay::GreenNight, false, "Wolf"},
      {TimeOfDay::Day, true, "Werewolf"},         {TimeOfDay::RedNight, true, "Werewolf"},
      {TimeOfDay(7), false, ""},                  // no such time of day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.when) << (c.endZone ? " in end-zone mode" : ""));
    Night(c.when);
    spawner->SetActiveAttackSpawnRate(c.endZone);
    EXPECT_EQ(Kind(spawner->Spawn()), c.kind);
  }
}

TEST_F(SpawnerTest, TheCountIsItsOwnEnemiesAliveAndAwakeAndTheLimitRefuses) {
  Night(TimeOfDay::DefaultNight);
  spawner->config.enemyLimit = 2;
  // Real enemies that start (a record for the test kind) and so raise the events.
  game::EnemyConfig enemies;
  game::EnemyData data;
  data.id = "Zombie";
  enemies.enemyDatas = {data};
  Enemy* first = spawner->Spawn();
  Enemy* second = spawner->Spawn();
  ASSERT_TRUE(first && second);
  first->config = second->config = &enemies;
  EXPECT_EQ(spawner->enemyCount, 2);
  EXPECT_EQ(spawner->Spawn(), nullptr);
  spawner->SetActiveAttackSpawnRate(true);  // the end zone's roster obeys the limit too
  EXPECT_EQ(spawner->Spawn(), nullptr);
  spawner->SetActiveAttackSpawnRate(false);
  // A guard a building placed raises the same events, but it is not the spawner's; nor is a
  // stray event with no enemy behind it.
  GameObject* guard = engine::Instantiate(*spawner->enemyTemplates[0], Vector3(5, 0, 5), engine::Quaternion(1, 0, 0, 0));
  guard->GetComponent<Enemy>()->config = &enemies;
  t.Frames(1);  // the guard and the two start: onSpawn
  Enemy::onDisable.Raise();
  Enemy::onDeath.Raise();
  EXPECT_EQ(spawner->enemyCount, 2);
  EXPECT_FALSE(spawner->Made(guard->GetComponent<Enemy>()));
  EXPECT_TRUE(spawner->Made(first));
  // Asleep it frees its place; awake again it takes it back, though waking raises no event.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(spawner->enemyCount, 1);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(spawner->Spawn(), nullptr);
  EXPECT_EQ(spawner->enemyCount, 2);
  // A death (onDeath, then the removal's onDisable) takes exactly one off.
  engine::Destroy(second->gameObject());
  engine::Destroy(guard);
  t.Frames(1);
  EXPECT_EQ(spawner->enemyCount, 1);
  Enemy* third = spawner->Spawn();
  ASSERT_NE(third, nullptr);
  third->config = &enemies;
  EXPECT_EQ(spawner->enemyCount, 2);
  // A deactivated spawner no longer listens.
  spawner->gameObject()->SetActive(false);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(spawner->enemyCount, 2);
}

TEST_F(SpawnerTest, EnemiesLandOnTheRingAboveTheGroundFacingRandomYaws) {
  Night(TimeOfDay::DefaultNight);
  player->transform()->SetPosition({10, 1.7f, 50});
  std::set<int> yaws;
  float nearest = 1e9f, farthest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Enemy* e = spawner->Spawn();
    ASSERT_TRUE(e);
    const Vector3 p = e->transform()->position();
    const float r = glm::length(engine::Vector2(p.x - 10, p.z - 50));
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
    EXPECT_NEAR(p.y, spawner->config.correctY, 2e-3f);  // Bullet's ray is good to about a millimetre
    const Vector3 euler = e->transform()->eulerAngles();
    EXPECT_NEAR(std::fmod(euler.x + 0.5f, 360.0f), 0.5f, 0.5f);
    EXPECT_NEAR(std::fmod(euler.z + 0.5f, 360.0f), 0.5f, 0.5f);
    yaws.insert(int(euler.y) / 30);
  }
  EXPECT_GE(nearest, 20.0f - 1e-3f);
  EXPECT_LE(farthest, 40.0f + 1e-3f);
  EXPECT_LT(nearest, 21.0f);
  EXPECT_GT(farthest, 39.0f);
  EXPECT_EQ(yaws.size(), 12u);  // every 30 degree sector
  EXPECT_EQ(spawner->spawned, 200);
}

TEST_F(SpawnerTest, TheGatePassesOneFrameInSpawnRatePlusOne) {
  Night(TimeOfDay::DefaultNight);
  struct Case {
    int spawnRate;
    double low, high;  // passes per frame
  };
  for (const Case& c : {Case{0, 1.0, 1.0}, Case{9, 0.085, 0.115}, Case{1, 0.46, 0.54}}) {
    SCOPED_TRACE(c.spawnRate);
    spawner->config.defaultNightEnemies.spawnRate = c.spawnRate;
    int passed = 0;
    const int frames = 4000;
    for (int i = 0; i < frames; ++i)
      if (Enemy* e = spawner->Spawn()) {
        ++passed;
        engine::Destroy(e->gameObject());
      }
    EXPECT_GE(passed / double(frames), c.low);
    EXPECT_LE(passed / double(frames), c.high);
    t.Frames(1);  // frees the ones made
  }
}

TEST_F(SpawnerTest, CandidatesAtOrPastTheEndZoneOverAWorldBoundOrOverNothingAreRefused) {
  Night(TimeOfDay::DefaultNight);
  auto* world = GameObject::Create("World")->AddComponent<game::WorldGenerator>();
  world->config.endZonePosition = 100.0f;
  // Player right at the end zone: half the ring lies beyond it.
  player->transform()->SetPosition({0, 0, 100});
  int made = 0;
  for (int i = 0; i < 300; ++i)
    if (Enemy* e = spawner->Spawn()) {
      ++made;
      EXPECT_LT(e->transform()->position().z, 100.0f);
    }
  EXPECT_GT(made, 60);
  EXPECT_LT(made, 240);

  // Over nothing (the ground ends at |x|, |z| 200) and over a bound's collider.
  player->transform()->SetPosition({0, 0, -400});
  for (int i = 0; i < 50; ++i) EXPECT_EQ(spawner->Spawn(), nullptr);
  GameObject* bound = GameObject::Create("Bound");
  bound->tag = "WorldBound";
  bound->transform()->SetPosition({0, 5, -400});
  bound->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
  t.Frames(2);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(spawner->Spawn(), nullptr);
  bound->tag = "Untagged";
  EXPECT_NE(spawner->Spawn(), nullptr);  // the same collider untagged is ground
}

TEST_F(SpawnerTest, PlayerInSaveZoneIsTrueWithoutASaveZoneAndInsideTheNewestOnesEdges) {
  EXPECT_TRUE(spawner->PlayerInSaveZone());  // no world generator
  auto* world = GameObject::Create("World")->AddComponent<game::WorldGenerator>();
  world->config.saveZoneHalfSizeX = 21.0f;
  world->config.saveZoneHalfSizeZ = 25.0f;
  EXPECT_TRUE(spawner->PlayerInSaveZone());  // no save zone yet
  world->saveZone.push_back({nullptr, Vector3(0, 0, 0)});
  world->saveZone.push_back({nullptr, Vector3(0, 0, 10000)});
  struct Case {
    Vector3 at;
    bool inside;
  };
  const Case cases[] = {{{0, 0, 10000}, true},   {{21, 0, 10025}, true},  {{-21, 0, 9975}, true},
                        {{21.01f, 0, 10000}, false}, {{0, 0, 10025.1f}, false}, {{0, 0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
    player->transform()->SetPosition(c.at);
    EXPECT_EQ(spawner->PlayerInSaveZone(), c.inside);
  }
}

TEST_F(SpawnerTest, SumChancesAddsTheFiveTimeOfDayRostersButNotTheEndZones) {
  auto& c = spawner->config;
  // Start summed each single-entry roster once, the end zone's not at all.
  for (const DayEnemyData* r : {&c.dayEnemies, &c.defaultNightEnemies, &c.purplerNightEnemies, &c.redNightEnemies,
                                &c.greenNightEnemies})
    EXPECT_FLOAT_EQ(r->chanceSum, 1.0f);
  EXPECT_FLOAT_EQ(c.endZoneEnemies.chanceSum, 0.0f);
  t.Frames(3);
  EXPECT_FLOAT_EQ(c.dayEnemies.chanceSum, 1.0f);  // once, not every frame

  c.dayEnemies = DayEnemyData{0, {{EnemyType::Zombie, 1.0f}, {EnemyType::Wolf, 3.0f}}, 0.0f};
  c.redNightEnemies = DayEnemyData{0, {{EnemyType::Bandit, 2.0f}, {EnemyType::Vampire, 2.0f}}, 0.0f};
  c.endZoneEnemies = DayEnemyData{0, {{EnemyType::Werewolf, 2.0f}, {EnemyType::Wolf, 2.0f}}, 5.0f};
  spawner->SumChances();
  EXPECT_FLOAT_EQ(c.dayEnemies.chanceSum, 4.0f);
  EXPECT_FLOAT_EQ(c.redNightEnemies.chanceSum, 4.0f);
  EXPECT_FLOAT_EQ(c.defaultNightEnemies.chanceSum, 2.0f);
  EXPECT_FLOAT_EQ(c.endZoneEnemies.chanceSum, 5.0f);  // authored, left as it is
}

TEST_F(SpawnerTest, TheEndZoneCountdownSwitchesEndZoneModeThroughItsHook) {
  ASSERT_TRUE(game::EndZone::setActiveAttackSpawnRate);
  game::EndZone::setActiveAttackSpawnRate(true);
  EXPECT_TRUE(spawner->attackSpawnRate);
  game::EndZone::setActiveAttackSpawnRate(false);
  EXPECT_FALSE(spawner->attackSpawnRate);
  engine::Destroy(spawner->gameObject());
  t.Frames(1);
  EXPECT_FALSE(game::EndZone::setActiveAttackSpawnRate);  // gone with the spawner
  EXPECT_EQ(EnemySpawner::instance, nullptr);
}

TEST_F(SpawnerTest, KillingEnemiesMadeByTheSpawnerFreesOnePlaceEach) {
  Night(TimeOfDay::DefaultNight);
  spawner->config.enemyLimit = 3;
  // Real enemies, started and killed: a record for the test kind.
  game::EnemyConfig enemies;
  game::EnemyData data;
  data.id = "Zombie";
  enemies.enemyDatas = {data};
  std::vector<Enemy*> made;
  for (int i = 0; i < 5; ++i) {
    if (Enemy* e = spawner->Spawn()) {
      e->config = &enemies;
      made.push_back(e);
    }
    t.Frames(1);  // Start: onSpawn
  }
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(spawner->enemyCount, 3);
  made[0]->Damage(made[0]->health, game::EnemyPart::BodyPart::Body);
  t.Frames(1);
  EXPECT_EQ(spawner->enemyCount, 2);
  int more = 0;
  for (int i = 0; i < 5; ++i) {
    if (Enemy* e = spawner->Spawn()) e->config = &enemies, ++more;
    t.Frames(1);
  }
  EXPECT_EQ(more, 1);  // one place freed, one enemy more
  EXPECT_EQ(spawner->enemyCount, 3);
}

TEST_F(SpawnerTest, TheDumpShowsTheCountTheModeWhatWasSpawnedAndTheSaveZone) {
  Night(TimeOfDay::GreenNight);
  spawner->Spawn();
  Enemy::onSpawn.Raise();
  nlohmann::json root;
  engine::StateDump::Fill(root);
  const nlohmann::json& d = root.at("spawner");
  EXPECT_EQ(d.at("enemyCount"), 1);
  EXPECT_EQ(d.at("attackSpawnRate"), false);
  EXPECT_EQ(d.at("spawned"), 1);
  EXPECT_EQ(d.at("inSaveZone"), true);
  EXPECT_EQ(d.at("config").at("enemyLimit"), 1000);
}

// With the game's own audio manager: the night music follows the spawner's calls.
struct SpawnerMusicTest : SpawnerTest {
  game::AudioManager* audio = nullptr;
  void SetUp() override {
    SpawnerTest::SetUp();
    content::CreateAudioManager(content::LoadConfigs().audio);
    audio = game::AudioManager::Instance;
  }
  std::string Clip() const { return audio->CurrentAudioClip() ? audio->CurrentAudioClip()->name() : "none"; }
};

TEST_F(SpawnerMusicTest, NightsStartTheNightMusicDayFadesItAndTheLimitLeavesItAlone) {
  ASSERT_TRUE(audio);
  const std::string night = audio->_audioConfig->Night().Сlip->name();
  Night(TimeOfDay::RedNight);
  spawner->config.redNightEnemies.spawnRate = 1000000;  // the gate shuts: the music comes anyway
  EXPECT_EQ(spawner->Spawn(), nullptr);
  EXPECT_EQ(Clip(), night);
  t.Frames(5);
  // At the limit even dawn does not touch it.
  spawner->config.enemyLimit = 0;
  Night(TimeOfDay::Day);
  for (int i = 0; i < 10; ++i) spawner->Spawn(), t.Frames(1);
  EXPECT_FALSE(audio->fadingOut());
  EXPECT_EQ(Clip(), night);
  // Below the limit by day: StopNight, and again every frame without harm.
  spawner->config.enemyLimit = 10;
  for (int i = 0; i < 10; ++i) spawner->Spawn(), t.Frames(1);
  EXPECT_TRUE(audio->fadingOut());
}

}  // namespace
