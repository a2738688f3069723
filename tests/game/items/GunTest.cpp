// The guns: shots and their falloff, the shot delay, magazines and the shared pools,
// reloads by key and button and their completion on unselect, the bullets label, tracers
// and hit effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/items/BulletHit.h"
#include "game/items/BulletView.h"
#include "game/items/Bullets.h"
#include "tests/game/items/WeaponsFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;
using game::GunConfig;
using game::Revolver;
using Mode = game::Grabber::InteractionMode;

// Plays each gun test in a running scene: a gun is made from a GunData or a template, usually put
// in the hand and aimed, and time is stepped frame by frame before its magazine, hits, label and
// effects are read. A shot takes a bullet from the gun's own magazine, and a reload moves bullets
// there from a pool. The pools are static members of the gun classes, so they belong to no single
// gun and outlast the scene. Tests that leave the revolver pool alone expect to find it at zero,
// as in the labels "4/0" and "6/0".
struct GunTest : testing_support::WeaponsFixture {};

// With these values the damage is 24 - (24 - 4) * d / 20, which is simply 24 - d, so an expected
// value can be read off the distance. A shootDelay of 0 lets consecutive presses all fire.
GunConfig::GunData Data(int capacity, float shootDelay = 0.1f, float rechargeTime = 1.0f) {
  GunConfig::GunData d;
  d.maxDistanceAttack = 20.0f;
  d.minDamage = 4.0f;
  d.maxDamage = 24.0f;
  d.magazineCapacity = capacity;
  d.shootDelay = shootDelay;
  d.rechargeTime = rechargeTime;
  return d;
}

TEST_F(GunTest, DamageFallsOffLinearlyFromMaxAtTheMuzzleToMinAtTheRaysEnd) {
  struct Case {
    float distance, damage;
  };
  // maxDamage 24 at 0, minDamage 4 at 20 m.
  const Case cases[] = {{0.5f, 23.5f}, {5.0f, 19.0f}, {10.0f, 14.0f}, {19.999f, 4.001f}, {20.0f, 4.0f}};
  for (const Case& c : cases) {
    auto* gun = MakeGun<Revolver>(Data(6, 0.0f));
    ToHand(gun);
    LookAhead();
    engine::Collider* target = Target(c.distance);
    Frames(2);
    Fire();
    // A fatal check, because the lines below index hits[0] and must not run on an empty list.
    ASSERT_EQ(gun->hits.size(), 1u) << c.distance;
    EXPECT_EQ(gun->hits[0].collider, target);
    EXPECT_NEAR(gun->hits[0].distance, c.distance, 1e-3f);
    // Damage drops by 1 per metre, so the distance error of 1e-3 allowed above can shift it by
    // 1e-3, which fits inside this tolerance.
    EXPECT_NEAR(gun->hits[0].damage, c.damage, 2e-3f) << "at " << c.distance << " m";
    // Clear the scene for the next row.
    engine::Destroy(target->gameObject());
    // The gun leaves its slot before its object is destroyed, and the frames that follow let the
    // removals take effect, so the next row starts with an empty hand and no old target in the
    // line of fire.
    inv->DropItem();
    engine::Destroy(gun->gameObject());
    Frames(2);
  }
  EXPECT_FLOAT_EQ(game::Gun::DamageAt(Data(1), 0.0f), 24.0f) << "at the muzzle: maxDamage";
  // Carried on past the end of the ray, the straight line would give 24 - 25 = -1, a negative
  // damage; the clamp holds it at 4.
  EXPECT_FLOAT_EQ(game::Gun::DamageAt(Data(1), 25.0f), 4.0f) << "beyond the ray's length it stays at minDamage";
}

TEST_F(GunTest, AShotJustBeyondTheRaysLengthMissesAndItsTracerFliesToTheRaysEnd) {
  auto* gun = MakeGun<Revolver>(Data(6));
  ToHand(gun);
  LookAhead();
  // 5 cm past the 20 m ray, close enough to catch a range check that is slightly too generous.
  Target(20.05f);
  Frames(2);
  Fire();
  EXPECT_TRUE(gun->hits.empty());
  EXPECT_EQ(gun->magazineNow(), 5) << "a miss still spends the bullet";
  std::vector<game::BulletView*> tracers = engine::FindObjectsOfType<game::BulletView>();
  ASSERT_EQ(tracers.size(), 1u);
  const engine::Ray ray = game::Grabber::GetRay();
  const Vector3 end = ray.origin + ray.direction * 20.0f;
  // A tracer sent to the target's surface instead would end about 0.05 m from this point, so the
  // bound also tells the two end points apart.
  EXPECT_LT(glm::length(tracers[0]->target() - end), 0.05f);
  EXPECT_TRUE(engine::FindObjectsOfType<game::BulletHit>().empty()) << "no hit effect on a miss";
}

TEST_F(GunTest, AHitWithoutAnEnemyStillShowsTheTracerAndTheHitEffectWhichGoesAfterTwoSeconds) {
  auto* gun = MakeGun<Revolver>(Data(6));
  ToHand(gun);
  LookAhead();
  // The Ground layer makes this a plain surface with no enemy on it.
  Target(3.0f, game::Layer::Ground);
  Frames(2);
  Fire();
  ASSERT_EQ(gun->hits.size(), 1u);
  ASSERT_EQ(engine::FindObjectsOfType<game::BulletHit>().size(), 1u);
  ASSERT_EQ(engine::FindObjectsOfType<game::BulletView>().size(), 1u);
  // The 3 m flight takes 0.15 s, so after 1 s the tracer has long arrived while the hit effect is
  // only halfway through its two seconds.
  t.Seconds(1.0, 0.02);
  EXPECT_TRUE(engine::FindObjectsOfType<game::BulletView>().empty()) << "the tracer is gone on arrival (3 m at 20 m/s)";
  EXPECT_EQ(engine::FindObjectsOfType<game::BulletHit>().size(), 1u);
  // 2.1 s after the shot in total, just past the life of the hit effect.
  t.Seconds(1.1, 0.02);
  EXPECT_TRUE(engine::FindObjectsOfType<game::BulletHit>().empty());
}

TEST_F(GunTest, ATracerNeverOutlivesItsLifeTime) {
  engine::GameObject* go = engine::Instantiate(engine::Templates::Find("Bullet View"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
  auto* view = go->GetComponent<game::BulletView>();
  // At 20 m/s this target is 25 s away, so the tracer cannot arrive during the test and its life
  // time is what ends it.
  view->Init({0.0f, 0.0f, 500.0f});
  t.Seconds(4.9, 0.02);
  ASSERT_FALSE(engine::FindObjectsOfType<game::BulletView>().empty());
  EXPECT_NEAR(view->transform()->position().z, 98.0f, 1.0f) << "20 m/s";
  // Brings the total to 5.1 s, just over the limit of 5 s.
  t.Seconds(0.2, 0.02);
  EXPECT_TRUE(engine::FindObjectsOfType<game::BulletView>().empty()) << "gone after 5 s, at about 100 m";
}

TEST_F(GunTest, AtMostOneShotPerShootDelay) {
  // 100 bullets are far more than the presses can use, so the delay is what limits the count.
  auto* gun = MakeGun<Revolver>(Data(100, 0.3f));
  ToHand(gun);
  LookAhead();
  // Fire held down for 1.5 s: a press every other frame (a key comes up between presses).
  for (int i = 0; i < 37; ++i) Fire();  // 37 * 2 frames of 0.02 s = 1.48 s
  // Presses come every 0.04 s, so a delay of 0.3 s runs out between two of them and the next press
  // fires: at about 0, 0.32, 0.64, 0.96 and 1.28 s. A sixth shot would need 1.6 s.
  EXPECT_EQ(gun->shotsFired(), 5) << "at 0, 0.3, 0.6, 0.9 and 1.2 s";
  EXPECT_EQ(gun->magazineNow(), 95);
}

TEST_F(GunTest, AnEmptyMagazineDoesNothingAtAll) {
  auto* gun = MakeGun<Revolver>(Data(1, 0.0f));
  ToHand(gun);
  LookAhead();
  Fire();
  ASSERT_EQ(gun->shotsFired(), 1);
  const std::string state = gun->animator ? gun->animator->currentState() : "";
  // With no shot delay and no reload running, the empty magazine is the one reason left to refuse.
  EXPECT_FALSE(gun->CanAttack());
  Fire();
  EXPECT_EQ(gun->shotsFired(), 1);
  EXPECT_EQ(gun->magazineNow(), 0);
  // The first tracer is still in flight after these few frames; a second one would mean that the
  // empty gun had fired.
  EXPECT_EQ(engine::FindObjectsOfType<game::BulletView>().size(), 1u) << "only the first shot's tracer";
}

TEST_F(GunTest, TheMagazineFillsOnFirstActivationAndADroppedGunKeepsItsCount) {
  auto* gun = MakeGun<Revolver>(Data(6, 0.0f));
  // Read before the gun is ever in the hand, so the fill belongs to activation and not to
  // selection.
  EXPECT_EQ(gun->magazineNow(), 6);
  ToHand(gun);
  LookAhead();
  Fire();
  Fire();
  EXPECT_EQ(gun->magazineNow(), 4);
  inv->DropItem();
  // 0.6 s lying in the world, so a refill on a later frame would be noticed as well.
  Frames(30);
  EXPECT_EQ(gun->magazineNow(), 4);
  ToHand(gun);
  EXPECT_EQ(gun->magazineNow(), 4) << "picked up again: the same count, not a fresh magazine";
  EXPECT_EQ(Label(), "4/0");
}

TEST_F(GunTest, TheLabelShowsMagazineOverPoolWhileTheGunIsInHand) {
  Revolver::globalBullets = 9;
  auto* gun = MakeGun<Revolver>(Data(6, 0.0f));
  EXPECT_FALSE(LabelShown());
  ToHand(gun);
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(Label(), "6/9");
  LookAhead();
  Fire();
  EXPECT_EQ(Label(), "5/9");
  Revolver::globalBullets = 21;  // an ammunition box filled the pool
  // Writing the static pool is followed by this event, which is what the gun in hand listens to in
  // order to rewrite its label.
  game::Bullets::onChangeBullets.Raise();
  EXPECT_EQ(Label(), "5/21");
  ToBag();
  EXPECT_FALSE(LabelShown());
}

TEST_F(GunTest, AGunDestroyedInTheHandNoLongerListensToTheAmmunitionBoxes) {
  auto* gun = MakeGun<Revolver>(Data(6, 0.0f));
  ToHand(gun);
  gun->RootDestroy();
  Frames(2);
  // The pool was 0, so a gun still listening would turn the label into "6/3".
  Revolver::globalBullets = 3;
  game::Bullets::onChangeBullets.Raise();  // reaches no freed gun (the sanitizer would say so)
  EXPECT_EQ(Label(), "6/0") << "nothing refreshed the label of a gun that is gone";
}

TEST_F(GunTest, TheTransferFillsFromThePoolAsFarAsItGoes) {
  struct Case {
    int pool, magazine, magazineAfter, poolAfter;
  };
  // Capacity 6.
  const Case cases[] = {
      {2, 1, 3, 0},    // a pool smaller than the gap is emptied into the magazine
      {5, 1, 6, 0},    // exactly the gap
      {20, 1, 6, 15},  // a pool larger than the gap keeps the rest
      {20, 0, 6, 14},
  };
  // A reload moves the smaller of the gap and the pool. For pool 2 and magazine 1 the gap is 5, so
  // 2 bullets move and leave 3 and 0; for pool 20 the whole gap of 5 moves and 15 stay.
  for (const Case& c : cases) {
    Revolver::globalBullets = c.pool;
    auto* gun = MakeGun<Revolver>(Data(6, 0.0f, 0.5f));
    gun->SetMagazine(c.magazine);
    ToHand(gun);
    ASSERT_TRUE(gun->NeedToRecharge());
    Press({KeyCode::R});
    EXPECT_TRUE(gun->locked());
    EXPECT_FALSE(gun->CanAttack()) << "no shots while reloading";
    // The reload takes 0.5 s, so this runs just past its end.
    t.Seconds(0.6, 0.02);
    EXPECT_FALSE(gun->locked());
    EXPECT_EQ(gun->magazineNow(), c.magazineAfter) << c.pool << " into " << c.magazine;
    EXPECT_EQ(Revolver::globalBullets, c.poolAfter) << c.pool << " into " << c.magazine;
    EXPECT_EQ(Label(), std::to_string(c.magazineAfter) + "/" + std::to_string(c.poolAfter));
    // Dropped after the reload has finished, as a drop in the middle of one would complete it and
    // move bullets.
    inv->DropItem();
    engine::Destroy(gun->gameObject());
    Frames(2);
  }
}

TEST_F(GunTest, TwoRevolversShareOnePool) {
  Revolver::globalBullets = 10;
  auto* first = MakeGun<Revolver>(Data(6, 0.0f, 0.2f));
  auto* second = MakeGun<Revolver>(Data(6, 0.0f, 0.2f));
  first->SetMagazine(2);
  ToHand(first);
  Press({KeyCode::R});
  t.Seconds(0.3, 0.02);
  EXPECT_EQ(first->magazineNow(), 6);
  ToHand(second);
  // The first revolver took 4 of the 10 bullets, so the right-hand 6 is the pool and the left-hand
  // 6 is the second gun's own full magazine.
  EXPECT_EQ(Label(), "6/6") << "the other revolver shows the pool the first one drew from";
  EXPECT_FALSE(second->NeedToRecharge()) << "its own magazine is full";
}

TEST_F(GunTest, ReloadingWithAnEmptyPoolIsNotOffered) {
  auto* gun = MakeGun<Revolver>(Data(6, 0.0f));
  // Half full, so there is room for bullets and the empty pool alone rules out the reload.
  gun->SetMagazine(3);
  ToHand(gun);
  EXPECT_FALSE(gun->NeedToRecharge());
  EXPECT_FALSE(inv->reloadGunButton->gameObject()->activeSelf());
  Press({KeyCode::R});
  EXPECT_FALSE(gun->locked());
  EXPECT_EQ(gun->magazineNow(), 3);
}

TEST_F(GunTest, TheReloadButtonShowsWhenAReloadIsPossibleAndStartsIt) {
  Revolver::globalBullets = 4;
  auto* gun = MakeGun<Revolver>(Data(6, 0.0f, 0.4f));
  gun->SetMagazine(5);
  // A second gun lying in the world listens to the button too, but is not in the hand.
  auto* other = MakeGun<Revolver>(Data(6, 0.0f, 0.4f), {-40.0f, 0.5f, 40.0f});
  // With a gap of 5 this gun would take bullets from the same pool if it reacted, which would show
  // in both magazines and in the pool.
  other->SetMagazine(1);
  ToHand(gun);
  Frames(1);
  ASSERT_TRUE(inv->reloadGunButton->gameObject()->activeSelf());
  inv->reloadGunButton->Click();
  EXPECT_TRUE(gun->locked());
  EXPECT_FALSE(other->locked()) << "only the selected gun reacts";
  Frames(1);
  EXPECT_FALSE(inv->reloadGunButton->gameObject()->activeSelf()) << "hidden while reloading";
  t.Seconds(0.5, 0.02);
  EXPECT_EQ(gun->magazineNow(), 6);
  // The magazine lacked one bullet, so 4 - 1 = 3 remain.
  EXPECT_EQ(Revolver::globalBullets, 3);
  EXPECT_EQ(other->magazineNow(), 1);
}

TEST_F(GunTest, SwitchingAwayMidReloadCompletesItAndSwitchingAwayOtherwiseMovesNothing) {
  Revolver::globalBullets = 10;
  auto* gun = MakeGun<Revolver>(Data(6, 0.0f, 2.0f));
  gun->SetMagazine(2);
  ToHand(gun);
  ToBag();
  EXPECT_EQ(gun->magazineNow(), 2) << "no reload pending: nothing moves";
  EXPECT_EQ(Revolver::globalBullets, 10);
  ToHand(gun);
  Press({KeyCode::R});
  ASSERT_TRUE(gun->locked());
  // 0.1 s of a 2 s reload, so the timer is nowhere near its end when the gun is put away.
  Frames(5);
  ToBag();
  EXPECT_FALSE(gun->locked());
  EXPECT_EQ(gun->magazineNow(), 6) << "the reload completes at once";
  // The completed reload moved 4 bullets, from 10 to 6, exactly as a full wait would have.
  EXPECT_EQ(Revolver::globalBullets, 6);
  ToHand(gun);
  LookAhead();
  Fire();
  EXPECT_EQ(gun->shotsFired(), 1) << "ready to fire at once";
}

TEST_F(GunTest, DroppingMidReloadCompletesItAndClearsTheShotDelay) {
  Revolver::globalBullets = 10;
  auto* gun = MakeGun<Revolver>(Data(6, 5.0f, 2.0f));
  ToHand(gun);
  LookAhead();
  Fire();
  ASSERT_TRUE(gun->waitingForShot());
  // A reload may start while the shot delay is still running, so both waits are pending when the
  // gun is dropped.
  Press({KeyCode::R});
  ASSERT_TRUE(gun->locked());
  inv->DropItem();
  EXPECT_FALSE(gun->locked());
  // The delay was 5 s and only a few frames have passed, so the drop itself must have cleared it.
  EXPECT_FALSE(gun->waitingForShot());
  EXPECT_EQ(gun->magazineNow(), 6);
  // One bullet was fired from a full magazine, so the reload took one from the pool.
  EXPECT_EQ(Revolver::globalBullets, 9);
}

TEST_F(GunTest, AGunInHandWithBulletsOffersAttackAndAnEmptyOneDoesNot) {
  auto* gun = MakeGun<Revolver>(Data(1, 0.0f));
  ToHand(gun);
  LookAhead();
  // The mode is read after a couple of frames, so that it reflects the new aim and the gun in
  // hand.
  Frames(2);
  EXPECT_EQ(mode(), Mode::Attack);
  Fire();
  Frames(2);
  EXPECT_NE(mode(), Mode::Attack);
}

TEST_F(GunTest, ThePoolsAreKeptAcrossASceneLoad) {
  // Three different values, so that pools mixed up with one another would show too.
  Revolver::globalBullets = 7;
  game::Shotgun::globalBullets = 3;
  game::Riffle::globalBullets = 11;
  engine::SceneManager::RegisterScene("Empty For Pools", [] {});
  ASSERT_TRUE(t.engine().LoadSceneNow("Empty For Pools"));
  Frames(2);
  EXPECT_EQ(Revolver::globalBullets, 7);
  EXPECT_EQ(game::Shotgun::globalBullets, 3);
  EXPECT_EQ(game::Riffle::globalBullets, 11);
}

TEST_F(GunTest, ShotgunAndRifleLogTheShotAndWhatItHit) {
  struct Case {
    const char* kind;
    bool logs;
  };
  for (const Case& c : {Case{"Revolver", false}, Case{"Shotgun", true}, Case{"Riffle", true}}) {
    // Contains searches the whole log, so lines left by the previous row would otherwise count for
    // this one.
    engine::Log::Clear();
    game::Gun* gun = engine::Instantiate(engine::Templates::Find(c.kind), Vector3(30.0f, 0.5f, 30.0f),
                                         engine::Quaternion(1, 0, 0, 0))->GetComponent<game::Gun>();
    ASSERT_NE(gun, nullptr) << c.kind;
    ToHand(gun);
    LookAhead();
    engine::Collider* target = Target(4.0f);
    // The name is part of the expected log line, which ties the message to this collider.
    target->gameObject()->name = "Wooden Target";
    Frames(2);
    Fire();
    EXPECT_EQ(gun->shotsFired(), 1) << c.kind;
    EXPECT_EQ(engine::Log::Contains("shot"), c.logs) << c.kind;
    EXPECT_EQ(engine::Log::Contains("hit: Wooden Target"), c.logs) << c.kind;
    engine::Destroy(target->gameObject());
    inv->DropItem();
    engine::Destroy(gun->gameObject());
    Frames(2);
  }
}

}  // namespace
