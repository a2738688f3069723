// Enemy attacks: the melee cadence and its day factor, the bandit's shot and what stops it,
// and the cooldown.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/items/BulletView.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::Enemy;
using game::WorldTime;

namespace {
struct EnemyCombat : testing_support::EnemyFixture {
  void SetUp() override {
    // The base must run first, because it creates the player whose config is changed next.
    EnemyFixture::SetUp();
    player->config.regenerationPerSecond = 0.0f;  // every point lost stays lost
  }
  // The design's example zombie: 25 a blow every 1.5 s.
  std::unique_ptr<game::EnemyConfig> ExampleZombie(float dayFactor = 1.0f) {
    // Works on a copy of the authored record, so the registered config stays as it was for other
    // tests. Enemies receive only a raw pointer to the result, so the caller must hold the
    // unique_ptr for as long as frames run for them.
    game::EnemyData d = *content::RegisteredConfigs().enemies.Find("zombie");
    d.damage = 25.0f;
    d.damageDelay = 1.5f;
    d.damageRadius = 4.0f;
    d.dayDamageMultiplier = dayFactor;
    return ConfigWith(d);
  }
  static size_t Tracers() { return FindObjectsOfType<game::BulletView>().size(); }
  // The box is centred 1.5 m above the given point, so its 3 m of height stand on the ground and
  // cover the line of a shot.
  static GameObject* Crate(const Vector3& at) {
    GameObject* g = GameObject::Create("Crate");
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {1.5f, 3.0f, 0.4f};
    g->transform()->SetPosition(at + Vector3(0, 1.5f, 0));
    return g;
  }
};
}  // namespace

TEST_F(EnemyCombat, ANightZombieInReachStrikesAtOnceAndThenEveryDamageDelay) {
  auto config = ExampleZombie();
  Enemy* e = Spawn("Zombie", {0, 0, 3}, [&](Enemy& z) { z.config = config.get(); });
  PlacePlayer({0, 0, 0});
  // At 3 m the player is within the damageRadius of 4, so the first blow lands without a wait: 100
  // - 25 = 75.
  t.Frames(1);
  EXPECT_EQ(e->state(), Enemy::State::Attack);
  EXPECT_FLOAT_EQ(player->health, 75.0f);
  // The three waits add up to 1.4, 1.55 and 3.05 s. The first stops just short of the 1.5 s delay,
  // the second passes it and the third passes 3.0 s, so there is one blow after each crossing.
  t.Seconds(1.4);
  EXPECT_FLOAT_EQ(player->health, 75.0f) << "struck again before the delay";
  t.Seconds(0.15);
  EXPECT_FLOAT_EQ(player->health, 50.0f);
  t.Seconds(1.5);
  EXPECT_FLOAT_EQ(player->health, 25.0f);
}

TEST_F(EnemyCombat, ByDayTheBlowTakesTheDayFactorButAShotNeverDoes) {
  WorldTime::isNight = false;
  auto config = ExampleZombie(0.4f);
  Spawn("Zombie", {0, 0, 3}, [&](Enemy& z) { z.config = config.get(); });
  PlacePlayer({0, 0, 0});
  t.Frames(1);
  // The day factor scales the blow: 25 * 0.4 = 10 points.
  EXPECT_FLOAT_EQ(player->health, 90.0f);

  // The body follows the moved transform at the next physics step: move first, then meet
  // the bandit.
  PlacePlayer({40, 0, 0});
  t.Frames(1);
  // Restores the points the zombie took, so that what is missing afterwards is the bandit's shot
  // alone. That shot must cost the full damage of the record although it is still day.
  player->health = 100.0f;
  Enemy* bandit = Spawn("Bandit", {40, 0, 8});
  t.Frames(1);
  ASSERT_EQ(bandit->state(), Enemy::State::Attack);
  EXPECT_FLOAT_EQ(player->health, 100.0f - bandit->enemyData->damage);
}

TEST_F(EnemyCombat, ABanditsShotHitsThePlayerByNameWithATracerAndAWallStopsIt) {
  Enemy* bandit = Spawn("Bandit", {0, 0, 8});
  ASSERT_TRUE(bandit->enemyData->rangeAttack);
  PlacePlayer({0, 0, 0});
  t.Frames(1);
  ASSERT_EQ(bandit->state(), Enemy::State::Attack);
  EXPECT_FLOAT_EQ(player->health, 100.0f - bandit->enemyData->damage);
  ASSERT_EQ(Tracers(), 1u);
  const Vector3 target = FindObjectsOfType<game::BulletView>()[0]->target();
  EXPECT_LT(glm::length(target - (PlayerPos() + Vector3(0, 0.7f, 0))), 0.5f) << "the tracer flies to the hit on the player";
  t.Seconds(1.0);
  EXPECT_EQ(Tracers(), 0u) << "the tracer removes itself on arrival";

  // A crate between them: no damage, no tracer, no miss either.
  Log::Clear();
  // Halfway between the bandit at z = 8 and the player at the origin.
  Crate({0, 0, 4});
  const float before = player->health;
  // Waiting longer than one damageDelay guarantees that a cooldown ends and a shot is tried behind
  // the crate. Otherwise the unchanged health would prove nothing.
  t.Seconds(bandit->enemyData->damageDelay + 0.1);
  EXPECT_FALSE(bandit->readyAttack) << "the blocked shot still started the cooldown";
  EXPECT_FLOAT_EQ(player->health, before);
  EXPECT_EQ(Tracers(), 0u);
  EXPECT_FALSE(Log::Contains("Не попал"));
}

TEST_F(EnemyCombat, AShotThatFallsShortIsLoggedAndStillShowsItsTracerToTheEndOfTheRay) {
  Enemy* bandit = Spawn("Bandit", {0, 0, 60});  // far beyond its reach and its chase
  PlacePlayer({0, 0, 0});
  t.Frames(1);
  ASSERT_EQ(bandit->state(), Enemy::State::Idle);
  Log::Clear();
  // Called directly, since an idle enemy does not fire by itself. The ray is as long as
  // damageRadius, so it ends well short of the player 60 m away and the tracer flies to that end
  // point.
  bandit->RangeAttack();
  EXPECT_TRUE(Log::Contains("Не попал"));
  EXPECT_FLOAT_EQ(player->health, 100.0f);
  ASSERT_EQ(Tracers(), 1u);
  const Vector3 origin = bandit->AttackPoint->position();
  const Vector3 end = FindObjectsOfType<game::BulletView>()[0]->target();
  EXPECT_NEAR(glm::length(end - origin), bandit->enemyData->damageRadius, 1e-3f);
}

TEST_F(EnemyCombat, TheCooldownRunsOnceAndASecondStartIsRefusedWithAnError) {
  auto config = ExampleZombie();
  Enemy* e = Spawn("Zombie", {0, 0, 30}, [&](Enemy& z) { z.config = config.get(); });
  Log::Clear();
  // A direct call strikes without checking the distance, so the player loses health even at 30 m.
  e->MeleeAttack();
  EXPECT_FALSE(e->readyAttack);
  EXPECT_TRUE(e->attackTimer.IsRunning());
  // The second blow still does its damage, which makes 100 - 2 * 25 = 50; only the second start of
  // the cooldown is refused.
  e->MeleeAttack();  // another blow while the cooldown runs
  EXPECT_TRUE(Log::Contains("Coroutine is not null"));
  EXPECT_FLOAT_EQ(player->health, 50.0f);
  t.Seconds(1.55);
  EXPECT_TRUE(e->readyAttack) << "the one running cooldown made it ready";
  EXPECT_FALSE(e->attackTimer.IsRunning());
  EXPECT_FLOAT_EQ(player->health, 50.0f) << "out of the attack state, the end of the cooldown does not strike";
}

TEST_F(EnemyCombat, SteppingOutAndBackWithinTheCooldownWaitsForItsEnd) {
  auto config = ExampleZombie();
  Enemy* e = Spawn("Zombie", {0, 0, 3}, [&](Enemy& z) { z.config = config.get(); });
  PlacePlayer({0, 0, 0});
  t.Frames(1);
  EXPECT_FLOAT_EQ(player->health, 75.0f);
  PlacePlayer({0, 0, -10});  // out of reach: chase
  t.Seconds(0.5);
  EXPECT_EQ(e->state(), Enemy::State::Chase);
  EXPECT_FALSE(e->attackMode);
  PlacePlayer({0, 0, 0});  // back in at 0.5 s
  t.Frames(1);
  EXPECT_EQ(e->state(), Enemy::State::Attack);
  EXPECT_FLOAT_EQ(player->health, 75.0f) << "struck again before the cooldown ended";
  // The cooldown has run since the first blow. Half a second away, one frame and this second
  // together pass 1.5 s, so exactly one more blow is due.
  t.Seconds(1.0);  // the cooldown ends with the player in reach: at once
  EXPECT_FLOAT_EQ(player->health, 50.0f);
}
