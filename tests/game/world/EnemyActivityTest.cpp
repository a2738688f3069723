// The world generator's enemy steps: the night spawner's enemies join the list, far
// enemies sleep and near ones wake by their z alone, and bandits closing in start and stop
// the chase music.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/world/WorldGenerator.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Vector3;
using game::Enemy;
using game::WorldGenerator;

struct EnemyStepsTest : ::testing::Test {
  testing_support::TestEngine t;
  WorldGenerator* world = nullptr;
  game::Player* player = nullptr;
  game::EnemyData bandit;

  void SetUp() override {
    GameObject* p = GameObject::Create("Player");
    player = p->AddComponent<game::Player>();
    p->AddComponent<game::Controller>();
    world = GameObject::Create("World")->AddComponent<WorldGenerator>();
    world->config.generateDistance = 300.0f;
    world->config.endZonePosition = 30000.0f;
    bandit.id = "bandit";
    bandit.distanceTarget = 45.0f;
  }
  Enemy* MakeEnemy(const char* id, Vector3 at, engine::Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(id, parent);
    g->transform()->SetPosition(at);
    auto* e = g->AddComponent<Enemy>();
    e->id = id;
    return e;
  }
  void At(float z) { player->transform()->SetPosition({0, 0, z}); }
};

TEST_F(EnemyStepsTest, EnemiesWakeWithinTwiceTheGenerationDistanceAlongTheLineOnly) {
  At(1000.0f);
  // A segment container of scattered enemies, one of them nested deeper, and single ones.
  GameObject* segment = GameObject::Create("Enemy Segment");
  GameObject* group = GameObject::Create("Group", segment->transform());
  Enemy* ahead = MakeEnemy("zombie", {0, 0, 1590}, segment->transform());
  Enemy* beyond = MakeEnemy("zombie", {0, 0, 1601}, segment->transform());
  Enemy* behind = MakeEnemy("zombie", {0, 0, 399}, group->transform());
  Enemy* aside = MakeEnemy("wolf", {500, 0, 1000});
  Enemy* edge = MakeEnemy("wolf", {0, 0, 1600});
  Enemy* dead = MakeEnemy("wolf", {0, 0, 1000});
  for (GameObject* o : {segment, aside->gameObject(), dead->gameObject(), edge->gameObject()})
    world->enemiesCont.push_back({o, o->transform()->position()});
  engine::Destroy(dead->gameObject());
  t.Frames(1);  // frees the dead one and runs the schedule
  struct Case {
    const char* what;
    Enemy* enemy;
    bool awake;
  };
  const Case cases[] = {{"590 ahead", ahead, true},      {"601 ahead", beyond, false}, {"601 behind, nested", behind, false},
                        {"500 aside", aside, true},     {"at the band's edge", edge, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.enemy->gameObject()->activeSelf(), c.awake);
  }
  // Walking back wakes the one behind; the one far ahead falls asleep.
  At(900.0f);
  t.Frames(1);
  EXPECT_TRUE(behind->gameObject()->activeSelf());
  EXPECT_FALSE(ahead->gameObject()->activeSelf());
  EXPECT_EQ(world->enemiesCont.size() - world->enemySegments.size(), 4u);  // the empty entry stays
  // An entry listed later is watched from its first frame on.
  Enemy* late = MakeEnemy("wolf", {0, 0, 2000});
  world->enemiesCont.push_back({late->gameObject(), late->transform()->position()});
  t.Frames(1);
  EXPECT_FALSE(late->gameObject()->activeSelf());
  At(1500.0f);
  t.Frames(1);
  EXPECT_TRUE(late->gameObject()->activeSelf());
  EXPECT_FALSE(behind->gameObject()->activeSelf());
}

// The band is the same rule whichever way the player goes and however long the line left
// behind: after every frame an enemy is awake exactly when its z is within twice the
// generation distance of the player's, the band's edges included. An awake enemy that
// walks out of the band sleeps where it stopped and wakes there.
TEST_F(EnemyStepsTest, TheBandWakesAndSleepsByTheRuleAtItsEdgesGoingEitherWay) {
  const float zs[] = {-700, -100, 399, 400, 1000, 1600, 1601, 2200, 2800, 5000};
  std::vector<Enemy*> enemies;
  for (float z : zs) {
    enemies.push_back(MakeEnemy("zombie", {0, 0, z}));
    world->enemiesCont.push_back({enemies.back()->gameObject(), enemies.back()->transform()->position()});
  }
  auto check = [&](float p) {
    for (Enemy* e : enemies) {
      const float z = e->transform()->position().z;
      SCOPED_TRACE("player " + std::to_string(p) + ", enemy " + std::to_string(z));
      EXPECT_EQ(e->gameObject()->activeSelf(), z >= p - 600.0f && z <= p + 600.0f);
    }
  };
  // Forward to each edge, past them, back behind the start and forward again.
  for (float p : {1000.0f, 1000.5f, 999.5f, 2200.0f, 2200.5f, 1799.0f, 1800.0f, 4400.0f, 0.0f, -100.0f, 2201.0f, 1000.0f}) {
    At(p);
    t.Frames(1);
    check(p);
  }
  // The enemy at 1600 walks ahead out of the band and falls asleep there, at 1700.
  enemies[5]->transform()->SetPosition({0, 0, 1700});
  t.Frames(1);
  check(1000.0f);
  for (float p : {1100.0f, 1099.0f, 5000.0f, 1100.0f}) {
    At(p);
    t.Frames(1);
    check(p);
  }
}

TEST_F(EnemyStepsTest, AnEnemyTheSpawnerReturnsJoinsTheList) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
  auto* clock = GameObject::Create("Clock")->AddComponent<game::WorldTime>();
  auto* spawner = GameObject::Create("Spawner")->AddComponent<game::EnemySpawner>();
  spawner->config.enemyLimit = 5;
  spawner->config.minSpawnRadius = 10.0f;
  spawner->config.maxSpawnRadius = 20.0f;
  spawner->config.defaultNightEnemies = {0, {{game::DayEnemyProperty::EnemyType::Zombie, 1.0f}}, 0.0f};
  spawner->enemyTemplates = {engine::Templates::Register("Spawned Zombie", [](GameObject& root) {
    root.AddComponent<Enemy>()->id = "zombie";
  })};
  t.Frames(2);
  clock->timeOfDay = game::WorldTime::TimeOfDay::DefaultNight;
  const size_t before = world->enemiesCont.size();
  world->Update();
  ASSERT_EQ(world->enemiesCont.size(), before + 1);
  EXPECT_TRUE(world->enemiesCont.back().object->GetComponent<Enemy>());
  clock->timeOfDay = game::WorldTime::TimeOfDay::Day;
  world->Update();
  EXPECT_EQ(world->enemiesCont.size(), before + 1);
}

// The scattered enemies' segments grow from the foremost segment whatever single enemies
// join the list after them (a night spawn, a guard, a dead one), and lie empty near the
// newest save zone.
TEST_F(EnemyStepsTest, ScatteredSegmentsGrowFromTheForemostSegmentAndLieEmptyByTheSaveZone) {
  auto& d = world->config.enemiesProps;
  d.contBounds = 100.0f;
  d.minCount = d.maxCount = 2;
  d.minSpawnX = d.maxSpawnX = 30.0f;
  world->config.minEnemySaveZoneDistance = 60.0f;
  world->enemyTemplates = {engine::Templates::Register("Scattered Zombie", [](GameObject& root) {
    root.AddComponent<Enemy>()->id = "zombie";
  })};
  auto zs = [this] {
    std::vector<float> out;
    for (const game::PlacedSegment& s : world->enemySegments) out.push_back(s.position.z);
    return out;
  };
  t.Frames(3);
  EXPECT_EQ(zs(), (std::vector<float>{0, 100, 200, 300}));
  for (const game::PlacedSegment& s : world->enemySegments) {
    SCOPED_TRACE(s.position.z);
    if (s.position.z == 0.0f) continue;  // none at or behind the start line
    ASSERT_EQ(s.object->transform()->children().size(), 2u);
    for (engine::Transform* e : s.object->transform()->children()) EXPECT_EQ(std::abs(e->position().x), 30.0f);
  }
  // A night spawn near the player and a killed guard after it in the list.
  Enemy* spawn = MakeEnemy("zombie", {10, 0, 40});
  Enemy* guard = MakeEnemy("zombie", {20, 0, 250});
  world->enemiesCont.push_back({spawn->gameObject(), spawn->transform()->position()});
  world->enemiesCont.push_back({guard->gameObject(), guard->transform()->position()});
  engine::Destroy(guard->gameObject());
  t.Frames(2);
  EXPECT_EQ(zs(), (std::vector<float>{0, 100, 200, 300}));
  At(150.0f);
  t.Frames(1);
  EXPECT_EQ(zs(), (std::vector<float>{0, 100, 200, 300, 400, 500}));
  // Within 60 of the newest save zone the next segments are laid, but empty.
  world->saveZone.push_back({nullptr, Vector3(0, 0, 640)});
  At(600.0f);
  t.Frames(1);
  ASSERT_EQ(world->enemySegments.size(), 10u);
  for (size_t i = 6; i < 10; ++i) EXPECT_TRUE(world->enemySegments[i].object->transform()->children().empty()) << i;
  EXPECT_EQ(world->enemiesCont.size(), world->enemySegments.size() + 2);
}

struct ChaseMusicTest : EnemyStepsTest {
  game::AudioManager* audio = nullptr;
  void SetUp() override {
    EnemyStepsTest::SetUp();
    content::CreateAudioManager(content::LoadConfigs().audio);
    audio = game::AudioManager::Instance;
  }
  Enemy* Bandit(float distance, const char* id = "bandit") {
    Enemy* e = MakeEnemy(id, {distance, 0, 0});
    e->enemyData = &bandit;
    return e;
  }
  bool Chase() const { return audio->chaseBanditsPlayed(); }
};

TEST_F(ChaseMusicTest, TwoBanditsInRangeStartTheChaseOneKeepsItAsItIsNoneStopsIt) {
  ASSERT_TRUE(audio);
  const float reach = bandit.distanceTarget * 1.2f;
  Enemy* first = Bandit(reach);  // exactly at 1.2 times its distance: counts
  world->Update();
  EXPECT_FALSE(Chase());  // one bandit: no change
  Enemy* second = Bandit(10.0f);
  Bandit(5.0f, "bandit2");  // other ids never count
  world->Update();
  EXPECT_TRUE(Chase());
  second->gameObject()->SetActive(false);  // asleep: not found
  world->Update();
  EXPECT_TRUE(Chase());  // one left: the music keeps its state
  first->transform()->SetPosition({reach + 0.5f, 0, 0});
  world->Update();
  EXPECT_FALSE(Chase());
}

}  // namespace
