// The auto turret: the range edge, the nearest target, shots through walls, a target without
// enemy parts, and an empty turret.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/Enemy.h"
#include "game/items/AutoTurret.h"
#include "game/world/WorldTime.h"
#include "tests/game/items/WeaponsFixture.h"

namespace {
using engine::Vector3;

struct AutoTurretTest : testing_support::WeaponsFixture {
  bool wasNight = false;
  void SetUp() override {
    wasNight = game::WorldTime::isNight;
    game::WorldTime::isNight = false;
    WeaponsFixture::SetUp();
  }
  void TearDown() override {
    game::WorldTime::isNight = wasNight;
    WeaponsFixture::TearDown();
  }
  // Far from the player, so day-time enemies stand idle.
  const Vector3 kAt{60.0f, 0.0f, 60.0f};
  game::AutoTurret* Turret(int bullets = 10, float radius = 10.0f) {
    engine::Engine::current->BeginConstruction();
    engine::GameObject* g = engine::GameObject::Create("Turret");
    engine::Templates::Find("Auto Turret").build(*g);
    g->transform()->SetPosition(kAt);
    auto* turret = g->GetComponent<game::AutoTurret>();
    turret->bullets = bullets;
    turret->detectionRadius = radius;
    turret->damage = 10.0f;
    turret->fireInterval = 1.0f;
    engine::Engine::current->EndConstruction();
    return turret;
  }
  game::Enemy* Zombie(const Vector3& at) {
    return engine::Instantiate(engine::Templates::Find("Zombie"), at, engine::Quaternion(1, 0, 0, 0))->GetComponent<game::Enemy>();
  }
  // A lone collider on the enemy layer that belongs to no enemy.
  engine::GameObject* Dummy(const Vector3& at) {
    engine::GameObject* g = engine::GameObject::Create("Scarecrow");
    g->SetLayer(game::Layer::Enemy);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->size = {0.4f, 1.6f, 0.4f};
    return g;
  }
};

TEST_F(AutoTurretTest, ATargetExactlyAtTheRadiusStaysAndOneBeyondIsDropped) {
  game::AutoTurret* turret = Turret(10, 10.0f);
  turret->GetComponent<engine::RigidBody>()->isKinematic = true;  // stands exactly where it is put
  engine::GameObject* first = Dummy(kAt + Vector3(0.0f, 0.0f, 5.0f));
  Frames(2);
  ASSERT_EQ(turret->target(), first);
  // A nearer one comes; the first, exactly at the radius, is kept.
  first->transform()->SetPosition(kAt + Vector3(0.0f, 0.0f, 10.0f));
  engine::GameObject* second = Dummy(kAt + Vector3(6.0f, 0.0f, 0.0f));
  Frames(2);
  EXPECT_EQ(turret->target(), first) << "exactly at the radius it stays valid";
  first->transform()->SetPosition(kAt + Vector3(0.0f, 0.0f, 10.05f));
  Frames(2);
  EXPECT_EQ(turret->target(), second) << "just beyond it a new search takes the nearest";
}

TEST_F(AutoTurretTest, ATargetWithoutEnemyPartsCostsABulletAndAnErrorEachShot) {
  engine::Log::Clear();
  game::AutoTurret* turret = Turret(3);
  Dummy(kAt + Vector3(2.0f, 0.0f, 0.0f));
  t.Seconds(2.5, 0.02);  // shots at 0, 1 and 2 s
  EXPECT_EQ(turret->bullets, 0);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(engine::Log::Contains("There is no EnemyPart component on Scarecrow"));
  t.Seconds(2.0, 0.02);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u) << "empty: it tracks but never fires or logs again";
  EXPECT_EQ(turret->bulletsText->text, "0");
}

TEST_F(AutoTurretTest, ShotsHitTheNearestEnemyThroughWalls) {
  game::Enemy* near = Zombie(kAt + Vector3(0.0f, 0.0f, 4.0f));
  game::Enemy* far = Zombie(kAt + Vector3(0.0f, 0.0f, -7.0f));
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform()->SetPosition(kAt + Vector3(0.0f, 1.0f, 2.0f));
  wall->AddComponent<engine::BoxCollider>()->size = {3.0f, 2.0f, 0.2f};
  Frames(10);  // the enemies started
  game::AutoTurret* turret = Turret(10);
  const float nearHealth = near->health, farHealth = far->health;
  t.Seconds(1.5, 0.02);  // two shots
  EXPECT_EQ(turret->bullets, 8);
  // Two shots of 10, each on the body or (times the head-shot factor) the head.
  EXPECT_GE(nearHealth - near->health, 20.0f - 1e-3f);
  EXPECT_LE(nearHealth - near->health, 30.0f + 1e-3f);
  EXPECT_FLOAT_EQ(far->health, farHealth);
  EXPECT_EQ(turret->bulletsText->text, "8");
}

TEST_F(AutoTurretTest, TheHeadTurnsItsBackToTheTarget) {
  game::AutoTurret* turret = Turret(0);
  Dummy(kAt + Vector3(6.0f, 0.0f, 0.0f));
  t.Seconds(2.0, 0.02);
  EXPECT_EQ(turret->bullets, 0);
  const Vector3 forward = turret->turretHead->transform()->forward();
  EXPECT_LT(forward.x, -0.9f) << "its forward points away from the target, the barrel (-z) at it";
  EXPECT_EQ(turret->bulletsText->text, "0");
}

}  // namespace
