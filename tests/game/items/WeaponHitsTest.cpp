// The weapons against the game's own enemies: head and body shots, melee hits as body hits
// tested where the player looks at the moment of the test, the molotov's throw and fire,
// and the barbed wire's slow-down.
#include <gtest/gtest.h>

#include "content/config/Configs.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyPart.h"
#include "game/items/Molotov.h"
#include "game/items/MolotovArea.h"
#include "game/items/WireEffect.h"
#include "game/world/WorldTime.h"
#include "tests/game/items/WeaponsFixture.h"

namespace {
using engine::Vector3;
using game::Enemy;
using game::EnemyPart;
using Part = EnemyPart::BodyPart;

// Runs weapons built from the game's templates against template zombies, by day, and judges each
// attack by the health the zombie loses. A test spawns a zombie, puts a weapon in the hand, turns
// the view onto a point, presses the interact key and lets simulated time pass before it compares.
// Expected damage comes from the registered config and the weapon's own record, so retuning the
// game does not break the tests. The molotov tests extend the same fixture with fires and walls,
// and the wire tests read the enemy's speed multiplier instead of its health.
struct WeaponHitsTest : testing_support::WeaponsFixture {
  bool wasNight = false;
  void SetUp() override {
    // The flag is static and outlives the test, so the old value is kept here and put back in
    // TearDown. Day is set before the base SetUp, so whatever that builds already sees it.
    wasNight = game::WorldTime::isNight;
    game::WorldTime::isNight = false;
    WeaponsFixture::SetUp();
  }
  void TearDown() override {
    game::WorldTime::isNight = wasNight;
    WeaponsFixture::TearDown();
  }

  // Runs one frame before returning, so callers read health and part positions only after the
  // zombie has been through an update.
  Enemy* Zombie(const Vector3& at) {
    engine::GameObject* g = engine::Instantiate(engine::Templates::Find("Zombie"), at, engine::Quaternion(1, 0, 0, 0));
    Frames(1);
    return g->GetComponent<Enemy>();
  }
  // Gives the first matching part, or nullptr if there is none. Most callers pass the result
  // straight to Centre, which dereferences it, so the zombie template must have both a body and a
  // head.
  EnemyPart* PartOf(Enemy* e, Part which) {
    for (EnemyPart* p : e->gameObject()->GetComponentsInChildren<EnemyPart>(true))
      if (p->bodyPart == which) return p;
    return nullptr;
  }
  // Collider centres are in the part's local space, so the point is carried to world space before
  // it is aimed at. A sphere takes precedence over a box; with neither, the part's own origin is
  // used.
  Vector3 Centre(EnemyPart* p) {
    Vector3 local(0.0f);
    if (auto* box = p->GetComponent<engine::BoxCollider>()) local = box->center;
    if (auto* sphere = p->GetComponent<engine::SphereCollider>()) local = sphere->center;
    return p->transform()->TransformPoint(local);
  }
  engine::Collider* ColliderOf(EnemyPart* p) { return p->GetComponent<engine::Collider>(); }
  // Spawns the item well off the line from the player to the zombies, so it cannot block an aim
  // before ToHand picks it up. T must sit on the template's root object.
  template <class T>
  T* FromTemplate(const char* name) {
    return engine::Instantiate(engine::Templates::Find(name), Vector3(30.0f, 0.5f, -30.0f), engine::Quaternion(1, 0, 0, 0))
        ->GetComponent<T>();
  }
  float HeadFactor() const { return content::RegisteredConfigs().enemies.headShotDamageMultiplier; }
};

TEST_F(WeaponHitsTest, AGunShotDealsItsFalloffDamageAndAHeadShotMultipliesIt) {
  for (Part which : {Part::Body, Part::Head}) {
    Enemy* zombie = Zombie({0.0f, 0.0f, 6.0f});
    auto* gun = FromTemplate<game::Gun>("Revolver");
    ToHand(gun);
    EnemyPart* part = PartOf(zombie, which);
    ASSERT_NE(part, nullptr);
    LookAt(Centre(part));
    engine::RaycastHit hit;
    // Casts the ray with the gun's own mask before firing: it proves nothing stands in front of
    // the part, and its distance feeds the falloff formula below.
    ASSERT_TRUE(engine::Physics::Raycast(game::Grabber::GetRay(), hit, 100.0f, gun->config.enemyMask, engine::QueryTriggerInteraction::Ignore));
    ASSERT_EQ(hit.collider, ColliderOf(part)) << "the aim is on the part";
    const float before = zombie->health;
    Fire();
    // If the falloff gave 20 at this distance and the head factor were 2, the body would have to
    // lose 20 and the head 40.
    const float expected = game::Gun::DamageAt(gun->data(), hit.distance) * (which == Part::Head ? HeadFactor() : 1.0f);
    EXPECT_NEAR(before - zombie->health, expected, 0.05f) << (which == Part::Head ? "head" : "body");
    // The gun leaves the inventory before it is destroyed, and two frames pass, so the next round
    // starts with a free hand and no old zombie in the line of fire.
    inv->DropItem();
    engine::Destroy(gun->gameObject());
    engine::Destroy(zombie->gameObject());
    Frames(2);
  }
}

TEST_F(WeaponHitsTest, AMeleeHitOnTheHeadDealsPlainDamage) {
  for (Part which : {Part::Body, Part::Head}) {
    Enemy* zombie = Zombie({0.0f, 0.0f, 1.2f});
    auto* shovel = FromTemplate<game::Weapon>("Shovel");
    ToHand(shovel);
    LookAt(Centre(PartOf(zombie, which)));
    const float before = zombie->health;
    Fire();
    // The blow lands damageDelay after the press, not on it; the extra 0.05 s leaves a couple of
    // 0.02 s steps of margin.
    t.Seconds(shovel->record().damageDelay + 0.05, 0.02);
    EXPECT_FLOAT_EQ(before - zombie->health, shovel->record().damage) << (which == Part::Head ? "head" : "body");
    inv->DropItem();
    engine::Destroy(shovel->gameObject());
    engine::Destroy(zombie->gameObject());
    Frames(2);
  }
}

TEST_F(WeaponHitsTest, TheSwingStrikesWhereThePlayerLooksAtItsHitTest) {
  Enemy* zombie = Zombie({0.0f, 0.0f, 1.2f});
  auto* shovel = FromTemplate<game::Weapon>("Shovel");
  ToHand(shovel);
  // Computed once and reused for the second swing, so the test relies on the zombie staying where
  // it was spawned.
  const Vector3 body = Centre(PartOf(zombie, Part::Body));
  const float full = zombie->health;
  // Pressed looking at it, turned away before the test: a miss.
  LookAt(body);
  Fire();
  LookAt({5.0f, 1.0f, -5.0f});
  // Long enough for the hit test to pass and for the weapon to accept the next press.
  t.Seconds(1.6, 0.02);
  EXPECT_FLOAT_EQ(zombie->health, full);
  // Pressed looking away, turned onto it before the test: a hit.
  Fire();
  LookAt(body);
  t.Seconds(0.5, 0.02);
  // Losses are measured from the starting health, so this also shows that the first swing added
  // nothing; the same sum after the third swing must still be one hit.
  EXPECT_FLOAT_EQ(full - zombie->health, shovel->record().damage);
  // Switched away during the damage delay: the swing never strikes.
  t.Seconds(1.2, 0.02);
  Fire();
  ToBag();
  t.Seconds(0.6, 0.02);
  EXPECT_FLOAT_EQ(full - zombie->health, shovel->record().damage);
}

TEST_F(WeaponHitsTest, HeadShotsKillAZombieInTheShotsTheRulesGive) {
  // The fixture's SetUp empties the shared reserve, and the reloads in the loop draw on it.
  game::Revolver::globalBullets = 12;
  // Held by Ref, not by raw pointer, because the loop condition looks at the zombie again after
  // shots that may have removed it.
  engine::Ref<Enemy> zombie = Zombie({0.0f, 0.0f, 8.0f});
  auto* gun = FromTemplate<game::Gun>("Revolver");
  ToHand(gun);
  int shots = 0;
  float health = zombie->health;
  int expectedShots = 0;
  bool died = false;
  Enemy::onDeath.Add(this, std::function<void()>([&died] { died = true; }));
  // The limit of 30 makes a zombie that will not die fail the count below instead of hanging the
  // test.
  while (zombie && !zombie->dead() && shots < 30) {
    LookAt(Centre(PartOf(zombie.Get(), Part::Head)));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(game::Grabber::GetRay(), hit, 100.0f, gun->config.enemyMask, engine::QueryTriggerInteraction::Ignore));
    if (expectedShots == 0) {
      // Standing still, every shot takes the same: health over the head-shot damage, up.
      const float perShot = game::Gun::DamageAt(gun->data(), hit.distance) * HeadFactor();
      // With 100 health and 40 per head shot, 100 / 40 = 2.5 rounds up to 3 shots.
      expectedShots = static_cast<int>(std::ceil(health / perShot));
    }
    if (!gun->CanAttack()) {
      Press({engine::KeyCode::R});
      t.Seconds(gun->rechargeTime() + 0.1, 0.02);
    }
    const int before = gun->shotsFired();
    Fire();
    // Counts what the gun really fired, so a press that lets off no shot does not spoil the total.
    shots += gun->shotsFired() - before;
    t.Seconds(gun->shootDelay() + 0.05, 0.02);
  }
  Enemy::onDeath.RemoveAll(this);
  EXPECT_TRUE(died);
  EXPECT_EQ(shots, expectedShots);
}

// ------------------------------------------------------------------ the molotov

struct MolotovTest : WeaponHitsTest {
  game::Molotov* Molotov() { return FromTemplate<game::Molotov>("Molotov"); }
  std::vector<game::MolotovArea*> Fires() { return engine::FindObjectsOfType<game::MolotovArea>(); }
  engine::GameObject* Wall(const Vector3& at, const Vector3& size) {
    engine::GameObject* w = engine::GameObject::Create("Wall");
    w->transform()->SetPosition(at);
    w->AddComponent<engine::BoxCollider>()->size = size;
    return w;
  }
};

TEST_F(MolotovTest, ThrownAgainstACloseWallItBurnsOnTheGroundBelow) {
  Wall({0.0f, 1.5f, 1.3f}, {4.0f, 3.0f, 0.2f});  // its face 1.2 m ahead
  game::Molotov* molotov = Molotov();
  ToHand(molotov);
  LookAhead();
  Fire();
  EXPECT_TRUE(molotov->armed());
  t.Seconds(1.0, 0.02);
  std::vector<game::MolotovArea*> fires = Fires();
  ASSERT_EQ(fires.size(), 1u);
  const Vector3 at = fires[0]->transform()->position();
  // The ground is at height 0, so the fire's height is yCorrect alone.
  EXPECT_NEAR(at.y, fires[0]->config.molotovData.yCorrect, 0.02f) << "on the ground, not on the wall";
  EXPECT_NEAR(at.z, 1.2f, 0.25f) << "below the point of contact";
  EXPECT_TRUE(engine::FindObjectsOfType<game::Molotov>().empty()) << "the bottle is gone";
}

TEST_F(MolotovTest, DroppedWithoutUseItNeverIgnites) {
  game::Molotov* molotov = Molotov();
  ToHand(molotov);
  LookAhead();
  // Only the throw arms the bottle, so the fall to the ground after a plain drop must not break it
  // into a fire.
  inv->DropItem();
  t.Seconds(2.0, 0.02);
  EXPECT_FALSE(molotov->armed());
  EXPECT_TRUE(Fires().empty());
}

TEST_F(MolotovTest, WithNothingBelowTheFireIsWhereTheBottleBroke) {
  // Far past the end of the ground, a wall in the air.
  Wall({150.0f, 20.0f, 151.0f}, {4.0f, 4.0f, 0.2f});
  game::Molotov* molotov = Molotov();
  ToHand(molotov);
  LookAhead();
  Fire();
  // Moved only after Fire, because the throw is what arms it. The wall's near face is at 150.9, so
  // at 6 m/s the 0.9 m takes about 0.15 s, well inside the half second that follows.
  molotov->transform()->SetPosition({150.0f, 20.0f, 150.0f});
  molotov->rb->SetVelocity({0.0f, 0.0f, 6.0f});
  t.Seconds(0.5, 0.02);
  std::vector<game::MolotovArea*> fires = Fires();
  ASSERT_EQ(fires.size(), 1u);
  const Vector3 at = fires[0]->transform()->position();
  EXPECT_NEAR(at.x, 150.0f, 0.3f);
  EXPECT_NEAR(at.z, 150.8f, 0.3f);
  EXPECT_GT(at.y, 19.0f) << "in the air where it broke, raised by yCorrect";
}

TEST_F(MolotovTest, TheFireHurtsEachEnemyColliderInItThenDiesDownAndGoes) {
  // Far from the player (a day-time zombie there stands idle), one zombie in one fire and one
  // in two overlapping fires.
  const engine::Template& fire = engine::Templates::Find("Fire Area");
  Enemy* single = Zombie({60.0f, 0.0f, 60.0f});
  Enemy* doubled = Zombie({-60.0f, 0.0f, 60.0f});
  engine::Instantiate(fire, {60.0f, 0.05f, 60.0f}, engine::Quaternion(1, 0, 0, 0));
  // These two fires sit 0.3 m either side of the second zombie, so both cover it.
  engine::Instantiate(fire, {-60.3f, 0.05f, 60.0f}, engine::Quaternion(1, 0, 0, 0));
  engine::Instantiate(fire, {-59.7f, 0.05f, 60.0f}, engine::Quaternion(1, 0, 0, 0));
  const game::WeaponConfig::MolotovData& m = content::RegisteredConfigs().weapons.molotovData;
  // Every collider with a body counts, its obstacle trigger too.
  int colliders = 0;
  for (engine::Collider* c : single->gameObject()->GetComponentsInChildren<engine::Collider>())
    colliders += c->attachedRigidBody() != nullptr;
  ASSERT_GT(colliders, 0);
  const float a0 = single->health, b0 = doubled->health;
  t.Seconds(1.0, 0.02);
  const float perSecond = m.fireDamagePerSecond * static_cast<float>(colliders);
  // At 10 damage per second and 3 colliders, one second costs 30, give or take 4.5.
  EXPECT_NEAR(a0 - single->health, perSecond, perSecond * 0.15f) << "each collider burns on its own";
  EXPECT_NEAR(b0 - doubled->health, 2.0f * (a0 - single->health), perSecond * 0.15f) << "two fires, twice the damage";
  EXPECT_TRUE(engine::Log::Contains("get damage"));
  // Flames die down for the last 2 s of fireDuration, and 1 s has already passed. For a duration
  // of 10 s this waits 7.1 s more, reaching 8.1 s, just inside the dying phase; the waits below
  // end at 10.2 s, when the fires are gone.
  t.Seconds(m.fireDuration - 2.0f - 1.0f + 0.1f, 0.02);
  const float dying = single->health;
  ASSERT_EQ(Fires().size(), 3u);
  EXPECT_TRUE(Fires()[0]->dying());
  t.Seconds(1.0, 0.02);
  EXPECT_FLOAT_EQ(single->health, dying) << "dying flames hurt no more";
  t.Seconds(1.1, 0.02);
  EXPECT_TRUE(Fires().empty());
}

TEST_F(MolotovTest, AFireShorterThanItsDyingDownStopsHurtingAtOnce) {
  game::WeaponConfig short_;
  short_.molotovData.fireDuration = 1.0f;
  // The short config is set before EndConstruction, so the fire begins its life with it and not
  // with the template's duration.
  engine::Engine::current->BeginConstruction();
  engine::GameObject* g = engine::GameObject::Create("Short Fire");
  engine::Templates::Find("Fire Area").build(*g);
  g->GetComponent<game::MolotovArea>()->config = short_;
  engine::Engine::current->EndConstruction();
  Frames(2);
  EXPECT_FALSE(g->GetComponent<game::MolotovArea>()->damage);
  // The fire outlives its 1 s duration: the 2 s of dying down run in full, so it is still there
  // after 1.9 s and gone 0.2 s later.
  t.Seconds(1.9, 0.02);
  EXPECT_EQ(Fires().size(), 1u);
  t.Seconds(0.2, 0.02);
  EXPECT_TRUE(Fires().empty());
}

// ------------------------------------------------------------------ the wire

TEST_F(WeaponHitsTest, TheWireSlowsAnEnemyFromOneColliderInUntilOneOut) {
  Enemy* zombie = Zombie({60.0f, 0.0f, 60.0f});
  const float slow = zombie->enemyData->wireSlowSpeedMultiplier;
  ASSERT_LT(slow, 1.0f);
  std::vector<EnemyPart*> parts = zombie->gameObject()->GetComponentsInChildren<EnemyPart>(true);
  ASSERT_GE(parts.size(), 2u);
  // A wire trigger of its own around both parts' colliders, checked by their own events.
  game::WireEffect wire;
  // The handlers are called directly on a wire that belongs to no scene, which fixes the order of
  // enters and exits exactly.
  wire.OnTriggerEnter(*ColliderOf(parts[0]));
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, slow);
  wire.OnTriggerEnter(*ColliderOf(parts[1]));
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, slow);
  // The wire keeps no count of colliders inside: one exit restores full speed even though parts[1]
  // never left.
  wire.OnTriggerExit(*ColliderOf(parts[0]));
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, 1.0f) << "one collider out: full speed, the other still inside";
  // A collider of no enemy changes nothing.
  wire.OnTriggerEnter(*ColliderOf(parts[1]));
  engine::Collider* plain = Target(3.0f);
  wire.OnTriggerExit(*plain);
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, slow);
}

TEST_F(WeaponHitsTest, AZombieWalkingThroughTheBarbedWireIsSlowedWhileInIt) {
  engine::GameObject* wire =
      engine::Instantiate(engine::Templates::Find("Barbed Wire"), {60.0f, 0.0f, 60.0f}, engine::Quaternion(1, 0, 0, 0));
  Enemy* zombie = Zombie({60.0f, 0.0f, 56.0f});
  Frames(5);
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, 1.0f);
  // Placed by hand instead of walked, with five frames after each move for the physics to raise
  // the trigger's enter and exit events.
  zombie->transform()->SetPosition({60.0f, 0.0f, 60.0f});
  Frames(5);
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, zombie->enemyData->wireSlowSpeedMultiplier);
  zombie->transform()->SetPosition({60.0f, 0.0f, 64.0f});
  Frames(5);
  EXPECT_FLOAT_EQ(zombie->currentSpeedMultiplier, 1.0f);
  EXPECT_NEAR(wire->transform()->position().x, 60.0f, 0.05f) << "walked through, not shoved aside";
  EXPECT_NEAR(wire->transform()->position().z, 60.0f, 0.05f);
}

}  // namespace
