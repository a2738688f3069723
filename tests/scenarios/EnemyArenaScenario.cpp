// Enemies in the arena, on the navigation mesh: a zombie at 30 m chases the player at
// night, stops in reach and strikes until it is shot dead; another follows the player onto
// the roof over the off-mesh link; by day a chase begins only half as far away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "content/config/Configs.h"
#include "content/player/VitalsHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/items/Item.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/player/PlayerHurtFlash.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::Controller;
using game::Enemy;

namespace {
constexpr const char* kScene = "Enemy Arena Test";

// Every test starts from the same state: night, the player settled near the origin, the mesh built
// and the death count at zero. The tests then spawn their own zombie and read its state directly
// or through the state dump.
struct EnemyArena : ::testing::Test {
  testing_support::TestEngine t;
  game::Player* player = nullptr;
  int deaths = 0;

  void SetUp() override {
    Input::Reset();
    content::Register();
    SceneManager::RegisterScene(kScene, [] {
      game::ApplyPhysicsRules();
      const content::Configs& c = content::RegisteredConfigs();
      GameObject* p = content::SpawnPlayer(Vector3(0.0f, 0.05f, 0.0f), 0.0f, c.controller, c.entity);
      content::ConfigurePlayerVitals(*p->GetComponent<game::Player>(), c);
      content::BuildVitalsHud(*p->GetComponent<game::Player>());
      content::BuildArena(false);
    });
    // Night is set before anything spawns, because the chase distance depends on it. The flag is
    // static and would carry over into the next test, so TearDown puts it back to day.
    game::WorldTime::isNight = true;
    ASSERT_TRUE(t.engine().LoadSceneNow(kScene));
    t.Frames(30);  // the player settles; the mesh around it is built
    player = game::Player::instance;
    ASSERT_NE(player, nullptr);
    ASSERT_GT(NavMesh::tileCount(), 0);
    // The handler captures this fixture, while the event is static and outlives it. Registering
    // under `this` lets TearDown remove it before the fixture is destroyed.
    Enemy::onDeath.Add(this, [this] { ++deaths; });
  }
  void TearDown() override {
    Enemy::onDeath.RemoveAll(this);
    game::WorldTime::isNight = false;
  }
  // Puts a template into the scene with no rotation and runs two frames, so that the enemy is
  // already up and has picked its state when the test first looks at it.
  Enemy* Spawn(const char* name, const Vector3& at) {
    GameObject* g = Instantiate(Templates::Find(name), at, Quaternion(1, 0, 0, 0));
    t.Frames(2);
    return g->GetComponent<Enemy>();
  }
  static nlohmann::json Dump() {
    nlohmann::json j;
    StateDump::Fill(j);
    return j;
  }
  // Drops the height, so that lengths taken from the result are distances along the ground.
  static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
};
}  // namespace

TEST_F(EnemyArena, AZombieChasesStopsInReachStrikesAndIsShotDead) {
  Enemy* zombie = Spawn("Zombie", {0.0f, 0.0f, 30.0f});
  ASSERT_TRUE(zombie->IsOnNavMesh());
  const float reach = zombie->enemyData->damageRadius;
  EXPECT_EQ(zombie->state(), Enemy::State::Chase);
  // Chasing, but not walking until the agent gets going.
  EXPECT_LE(glm::length(zombie->navAgent->velocity()), 0.1f);
  EXPECT_FALSE(zombie->_animator->GetBool("Move"));
  t.Seconds(1.0);
  EXPECT_TRUE(zombie->_animator->GetBool("Move")) << "walking";
  EXPECT_LT(zombie->transform()->position().z, 29.5f);

  // It comes all the way and stops within reach.
  double waited = 0.0;
  // Polls every 0.1 s. The 30 s cap makes a stuck zombie fail the assert below instead of hanging
  // the test; the tighter 20 s limit is checked separately.
  while (zombie->state() != Enemy::State::Attack && waited < 30.0) {
    t.Seconds(0.1);
    waited += 0.1;
  }
  ASSERT_EQ(zombie->state(), Enemy::State::Attack) << "never reached the player";
  EXPECT_LT(waited, 20.0);
  // Read when the poll first sees the attack state, so the first blow must already have landed by
  // then. It is also the baseline for the later blows.
  const float struck = player->health;
  EXPECT_LT(struck, 100.0f) << "no blow on arrival";
  auto* flash = FindObjectOfType<game::PlayerHurtFlash>();
  ASSERT_NE(flash, nullptr);
  EXPECT_GT(flash->alpha(), 0.0f) << "the player did not see the blow";
  t.Seconds(0.5);  // it brakes to a stop
  const Vector3 stood = zombie->transform()->position();
  // Two full delays and a 0.1 s margin, so that a blow due right at the end still counts. The
  // health check below is strict: losing exactly one blow's damage since the baseline is not
  // enough to pass.
  t.Seconds(zombie->enemyData->damageDelay * 2.0 + 0.1);
  EXPECT_LT(glm::length(Flat(zombie->transform()->position() - stood)), 0.3f) << "it kept walking in reach";
  EXPECT_LT(glm::length(Flat(zombie->transform()->position() - player->position())), reach);
  EXPECT_FALSE(zombie->_animator->GetBool("Move"));
  EXPECT_LT(player->health, struck - zombie->enemyData->damage) << "two more blows in two delays";

  nlohmann::json enemies = Dump()["enemies"];
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]["state"], "attack");
  EXPECT_EQ(enemies[0]["onNavMesh"], true);

  // Shots to the head, as a gun delivers them, until it drops.
  const Vector3 at = zombie->transform()->position();
  // This reference turns false once the object is destroyed. The loop tests it before each shot,
  // so the zombie pointer is not touched after death.
  const Ref<GameObject> body(zombie->gameObject());
  // Rounded up, since a partly needed shot is still a whole shot. For example, 110 health with a
  // multiplier of 2 gives 110 / 50 = 2.2, so 3 shots.
  const int needed = static_cast<int>(std::ceil(zombie->health / (25.0f * zombie->config->headShotDamageMultiplier)));
  int shots = 0;
  while (body && shots < 20) {
    zombie->head->Damage(25.0f);
    ++shots;
    // A frame after each shot lets the death take effect before the reference is tested again;
    // otherwise the count could run past the needed number.
    t.Frames(1);
  }
  EXPECT_FALSE(body);
  EXPECT_EQ(shots, needed);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(Dump()["enemies"].empty());
  int remains = 0;
  for (game::Item* i : FindObjectsOfType<game::Item>())
    if (i->itemType == game::Item::ItemType::EnemyItem) {
      ++remains;
      EXPECT_LT(glm::length(Flat(i->transform()->position() - at)), 1.0f);
    }
  EXPECT_EQ(remains, 1);
}

TEST_F(EnemyArena, AZombieFollowsThePlayerOntoTheRoofOverTheLink) {
  // The scene: the player up on the roof, a zombie on the ground by the east wall.
  const float roofTop = 4.3f;
  Controller* c = game::Controller::instance;
  // Set 0.05 m above the roof, then given 30 frames to settle, so that the height check proves the
  // roof holds the player.
  c->transform()->SetPosition({2.0f, roofTop + 0.05f, content::kArenaBuildingZ});
  t.Frames(30);
  ASSERT_GT(player->position().y, roofTop - 0.2f) << "the player is not on the roof";
  Enemy* zombie = Spawn("Zombie", {12.0f, 0.0f, content::kArenaBuildingZ - 6.0f});
  ASSERT_TRUE(zombie->IsOnNavMesh());
  bool crossed = false;
  float highest = 0.0f;
  double waited = 0.0;
  while (waited < 40.0 && zombie->state() != Enemy::State::Attack) {
    t.Frames(3);
    waited += 3.0 / 60.0;
    // Latched, because the flag is cleared again after the crossing and would be false by the time
    // the loop ends.
    crossed = crossed || zombie->_onNavMeshLink;
    highest = std::max(highest, zombie->transform()->position().y);
  }
  EXPECT_TRUE(crossed) << "it never took the link";
  // The roof is at 4.3 m, so the zombie must have passed 4.8 m; merely walking on the roof would
  // not get it there.
  EXPECT_GT(highest, roofTop + 0.5f) << "the crossing did not arc up";
  ASSERT_EQ(zombie->state(), Enemy::State::Attack) << "it did not reach the player on the roof";
  EXPECT_GT(zombie->transform()->position().y, roofTop - 0.2f);
  EXPECT_TRUE(zombie->IsOnNavMesh());
}

TEST_F(EnemyArena, ByDayTheChaseBeginsOnlyHalfAsFar) {
  game::WorldTime::isNight = false;
  Enemy* zombie = Spawn("Zombie", {0.0f, 0.0f, 30.0f});  // 30 m: beyond the day's 20 m
  ASSERT_FLOAT_EQ(zombie->distanceTarget, zombie->enemyData->distanceTarget * zombie->enemyData->dayTargetDistanceMultiplier);
  t.Seconds(2.0);
  EXPECT_EQ(zombie->state(), Enemy::State::Idle);
  EXPECT_NEAR(zombie->transform()->position().z, 30.0f, 0.1f) << "it came by day";
  // Dusk: the full chase distance at once.
  game::WorldTime::isNight = true;
  // Raised after the flag is changed, so that a listener reading the flag already sees night.
  game::WorldTime::onDayChanged.Raise(true);
  t.Seconds(1.0);
  EXPECT_EQ(zombie->state(), Enemy::State::Chase);
  EXPECT_LT(zombie->transform()->position().z, 29.5f);
}

TEST_F(EnemyArena, ALinkEnteredFromItsEndRunsTheSplineBackwardsToItsStart) {
  // The scene: the player on the ground by the east wall, a zombie up on the roof.
  Controller* c = game::Controller::instance;
  c->transform()->SetPosition({14.0f, 0.05f, content::kArenaBuildingZ + 3.0f});
  t.Frames(30);
  Enemy* zombie = Spawn("Zombie", {-2.0f, 4.3f, content::kArenaBuildingZ});
  ASSERT_TRUE(zombie->IsOnNavMesh());
  ASSERT_GT(zombie->transform()->position().y, 4.0f);
  GameObject* link = GameObject::Find("Roof Link");
  ASSERT_NE(link, nullptr);
  // The zombie enters at the spline's end, so the start is where it should land.
  const Vector3 splineStart = link->transform()->Find("Spline/Start")->position();

  // Frame by frame until the crossing starts, then through it.
  int frames = 0;
  // At 60 frames a second this allows 30 s.
  while (!zombie->_onNavMeshLink && frames < 60 * 30) {
    t.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(zombie->_onNavMeshLink) << "it never took the link down";
  const double began = Time::time();
  Vector3 last = zombie->transform()->position();
  double completedAt = -1.0, freeAt = -1.0;
  // Two moments are timed here: the agent leaving the link, then the zombie's own flag clearing.
  // The position is stored only while the agent is on the link, so it keeps the last point of the
  // crossing, before ordinary walking moves the zombie on.
  while (zombie->_onNavMeshLink && Time::time() - began < 3.0) {
    if (zombie->navAgent->isOnOffMeshLink()) last = zombie->transform()->position();
    else if (completedAt < 0.0) completedAt = Time::time() - began;
    t.Frames(1);
  }
  freeAt = Time::time() - began;
  EXPECT_LT(glm::length(last - splineStart), 0.15f) << "the crossing ended away from the spline's start";
  // If the agent never left the link, the time is still -1 and this check fails.
  EXPECT_GE(completedAt, zombie->_jumpDuration - 1e-4);
  EXPECT_LT(completedAt, zombie->_jumpDuration + 2.5 / 60.0) << "told the agent late";
  // The tolerance is one and a half frames, 0.025 s, because both times are only sampled once a
  // frame; gaps from 0.075 s to 0.125 s pass.
  EXPECT_NEAR(freeAt - completedAt, 0.1, 1.5 / 60.0) << "a new link may start 0.1 s after";
  EXPECT_LT(zombie->transform()->position().y, 0.5f) << "not down on the ground";
}
