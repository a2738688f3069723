// The distance machine, the chase distance by day and night, turning, and the rigid-body
// mode's drive, speed limit and jumps.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::Enemy;
using game::WorldTime;
using State = Enemy::State;

namespace {
struct EnemyMovement : testing_support::EnemyFixture {
  // The design's example: chase to 50 m, attack within 4 m.
  std::unique_ptr<game::EnemyConfig> Example() {
    // Edits a copy of the wolf's record, so the distances below hold whatever the authored file
    // says. By day the chase distance becomes 50 * 0.5 = 25. The caller must keep the returned
    // config alive while its enemies run.
    game::EnemyData d = *content::RegisteredConfigs().enemies.Find("wolf");
    d.distanceTarget = 50.0f;
    d.damageRadius = 4.0f;
    d.dayTargetDistanceMultiplier = 0.5f;
    return ConfigWith(d);
  }
  bool Bool(Enemy* e, const char* name) const { return e->_animator->GetBool(name); }
};
}  // namespace

TEST_F(EnemyMovement, TheChaseBandIsClosedAtBothEnds) {
  auto config = Example();
  // The states must come out the same whether navigation or the rigid body moves the enemy; only
  // the Move animation differs.
  for (bool navMesh : {true, false}) {
    Enemy* e = Spawn("Wolf", {0, 0, 100}, [&](Enemy& w) {
      w.config = config.get();
      w.IsNavMesh = navMesh;
    });
    // Without this, gravity or the enemy's own drive could shift it away from the exact distance a
    // case sets.
    e->rb->isKinematic = true;  // held exactly where each case puts it
    // Both ends count as chase: 3.999 attacks but 4.0 chases, and 50.0 still chases while 50.01 is
    // idle.
    struct Case {
      float d;
      State expected;
    } cases[] = {{3.0f, State::Attack}, {3.999f, State::Attack}, {4.0f, State::Chase}, {30.0f, State::Chase},
                 {50.0f, State::Chase}, {50.01f, State::Idle},   {60.0f, State::Idle}};
    for (const Case& k : cases) {
      PlacePlayer({0, 0, 0});
      e->transform()->SetPosition({0, 0, k.d});
      // Called by hand, so no frame passes between placing the enemy and deciding its state.
      e->FixedUpdate();
      EXPECT_EQ(e->state(), k.expected) << "d = " << k.d << (navMesh ? " (navigation)" : " (rigid body)");
      EXPECT_EQ(e->attackMode, k.expected == State::Attack);
      EXPECT_EQ(Bool(e, "Attack"), k.expected == State::Attack) << "d = " << k.d;
      if (!navMesh) EXPECT_EQ(Bool(e, "Move"), k.expected == State::Chase) << "d = " << k.d;
      else EXPECT_FALSE(Bool(e, "Move")) << "an agent that does not move is not walking";
    }
    Destroy(e->gameObject());
    // Destroy takes effect only when a frame ends, so this removes the first enemy before the
    // second mode spawns its own.
    t.Frames(1);
  }
}

TEST_F(EnemyMovement, DuskAndDawnChangeTheChaseDistanceAtOnce) {
  auto config = Example();
  Enemy* e = Spawn("Wolf", {0, 0, 30}, [&](Enemy& w) { w.config = config.get(); });
  EXPECT_FLOAT_EQ(e->distanceTarget, 50.0f);
  PlacePlayer({0, 0, 0});
  e->FixedUpdate();
  EXPECT_EQ(e->state(), State::Chase);
  // The argument tells whether it is night. False cuts the distance to 25 m, so the enemy 30 m
  // away, which was chasing, turns idle at its next step.
  WorldTime::onDayChanged.Raise(false);  // dawn
  EXPECT_FLOAT_EQ(e->distanceTarget, 25.0f);
  e->FixedUpdate();
  EXPECT_EQ(e->state(), State::Idle);
  WorldTime::onDayChanged.Raise(true);  // dusk
  EXPECT_FLOAT_EQ(e->distanceTarget, 50.0f);

  // Made by day: the day value from the start. Asleep: day changes pass it by.
  WorldTime::isNight = false;
  Enemy* day = Spawn("Wolf", {10, 0, 30}, [&](Enemy& w) { w.config = config.get(); });
  EXPECT_FLOAT_EQ(day->distanceTarget, 25.0f);
  // While inactive it does not receive the event, so the dusk raised next leaves the day value of
  // 25 in place.
  day->gameObject()->SetActive(false);
  WorldTime::onDayChanged.Raise(true);
  EXPECT_FLOAT_EQ(day->distanceTarget, 25.0f);
  // Once awake it listens again, and the following dusk restores 50.
  day->gameObject()->SetActive(true);
  WorldTime::onDayChanged.Raise(true);
  EXPECT_FLOAT_EQ(day->distanceTarget, 50.0f);
}

TEST_F(EnemyMovement, AnEnemyTurnsItsFrontTowardsThePlayerWhateverItsState) {
  Enemy* e = Spawn("Wolf", {0, 0, 100});  // idle: far beyond the chase
  PlacePlayer({100, 0, 100});             // straight along +x
  // Forty steps leave room for a turn that is spread over several of them.
  for (int i = 0; i < 40; ++i) e->FixedUpdate();
  EXPECT_EQ(e->state(), State::Idle);
  const Vector3 front = e->transform()->rotation() * Vector3(0, 0, -1);  // the figure's front is its -z
  EXPECT_NEAR(front.x, 1.0f, 1e-3f);
  EXPECT_NEAR(front.z, 0.0f, 1e-3f);
  EXPECT_NEAR(e->transform()->eulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(EnemyMovement, RigidBodyModeAboveTheLimitSetsTheAirSpeedKeepingDirectionAndFall) {
  Enemy* e = Spawn("Zombie", {0, 0, 10}, [](Enemy& z) { z.IsNavMesh = false; });
  ASSERT_FALSE(e->rb->isKinematic);
  PlacePlayer({0, 0, 0});
  t.Frames(10);
  ASSERT_EQ(e->state(), State::Chase);
  const float limit = e->enemyData->speed * e->config->airLimitMiltiplier;
  e->grounded = true;
  // The factors 0.6 and 0.8 form a vector of length 1, so the horizontal speed is exactly the
  // limit until the extra 0.01 lifts it over. The vertical 2.0 does not count towards the limit
  // and has to survive unchanged.
  e->rb->SetVelocity({limit * 0.6f, 2.0f, limit * 0.8f + 0.01f});  // just above the limit
  e->FixedUpdate();
  const Vector3 v = e->rb->velocity();
  // Past the limit, the horizontal speed is set to airSpeedMultiplier itself rather than scaled by
  // it. The x to z ratio stays near 0.75, so the direction is kept.
  EXPECT_NEAR(std::hypot(v.x, v.z), e->config->airSpeedMultiplier, 1e-5f);
  EXPECT_NEAR(v.x / v.z, 0.6f / 0.8f, 1e-2f);
  EXPECT_FLOAT_EQ(v.y, 2.0f);
  e->rb->SetVelocity({limit * 0.5f, 0.0f, 0.0f});  // below: left alone
  e->FixedUpdate();
  EXPECT_FLOAT_EQ(e->rb->velocity().x, limit * 0.5f);
}

TEST_F(EnemyMovement, RigidBodyModeDrivesAtThePlayerOnTheGround) {
  Enemy* e = Spawn("Zombie", {0, 0, 12}, [](Enemy& z) { z.IsNavMesh = false; });
  PlacePlayer({0, 0, 0});
  t.Seconds(1.0);
  EXPECT_TRUE(e->grounded);
  EXPECT_FLOAT_EQ(e->rb->drag, e->config->groundDrag);
  EXPECT_LT(e->transform()->position().z, 12.0f) << "it closed in";
  EXPECT_TRUE(Bool(e, "Move"));
}

TEST_F(EnemyMovement, JumpsComeOnlyFromSolidObstaclesInTheChaseBandOncePerDelay) {
  Enemy* e = Spawn("Zombie", {0, 0, 12}, [](Enemy& z) { z.IsNavMesh = false; });
  PlacePlayer({0, 0, 0});
  // Gives it time to land, as a jump needs grounded to be true.
  t.Frames(20);
  ASSERT_TRUE(e->grounded);
  GameObject* crate = GameObject::Create("Fence");
  auto* solid = crate->AddComponent<BoxCollider>();
  GameObject* zone = GameObject::Create("Zone");
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  GameObject* other = GameObject::Create("Another Enemy");
  other->SetLayer(game::Layer::Enemy);
  auto* enemyCollider = other->AddComponent<BoxCollider>();

  // The collider is handed over directly, so where these objects stand plays no part.
  e->JumpControl(*trigger);
  e->JumpControl(*enemyCollider);
  EXPECT_TRUE(e->canJump) << "a trigger or an enemy made it jump";
  e->JumpControl(*solid);
  EXPECT_FALSE(e->canJump);
  EXPECT_TRUE(e->groundedChangeLock);
  EXPECT_FALSE(e->grounded);
  const float vy = e->rb->velocity().y;
  // The jump acts as an impulse, giving a speed of jumpForce divided by mass. The tolerance leaves
  // room for a little vertical speed from before.
  EXPECT_NEAR(vy, e->enemyData->jumpForce / e->rb->mass, 0.2f);
  // With grounded forced back to true, only the running delay can refuse the next jump. A jump
  // would clear grounded, so its staying true shows that none happened.
  e->grounded = true;  // as if it had landed at once
  e->JumpControl(*solid);
  EXPECT_TRUE(e->grounded) << "jumped again within jumpDelay";
  t.Seconds(e->enemyData->jumpDelay + 0.05);
  EXPECT_TRUE(e->canJump);
  EXPECT_FALSE(e->groundedChangeLock);

  // Out of the chase band (idle), nothing.
  PlacePlayer({0, 0, -200});
  // Lets it come down first; otherwise being in the air, not being idle, could be what stops the
  // jump.
  t.Seconds(1.0);
  ASSERT_TRUE(e->grounded);
  e->JumpControl(*solid);
  EXPECT_TRUE(e->canJump);
}
