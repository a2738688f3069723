// The melee weapons: the swing's cadence, the lockout after every hit test, and cancelling
// by switching away or dropping.
#include <gtest/gtest.h>

#include "game/items/Axe.h"
#include "game/items/Pickaxe.h"
#include "engine/core/Time.h"
#include "game/items/Shovel.h"
#include "tests/game/items/WeaponsFixture.h"

namespace {
using Mode = game::Grabber::InteractionMode;

// Times melee swings from outside, stepping frames and watching the weapon's state. A swing first
// counts as swinging for the damage delay, then makes its hit test, and from there canAttackNow
// stays false for the attack delay; CanAttack is true only when neither phase is running. The
// tests take weapons with delays of 0.4 s and 1 s through holding, missing, switching away and
// dropping.
struct MeleeTest : testing_support::WeaponsFixture {
  game::WeaponData Data(float damageDelay = 0.4f, float attackDelay = 1.0f) {
    game::WeaponData d;
    d.attackDistance = 1.5f;
    d.damage = 25.0f;
    d.damageDelay = damageDelay;
    d.attackDelay = attackDelay;
    return d;
  }
};

TEST_F(MeleeTest, EachKindTakesItsOwnRecord) {
  game::WeaponConfig config;
  config.shovel.damage = 11;
  config.pickaxe.damage = 22;
  config.axe.damage = 33;
  struct Case {
    const char* name;
    float damage;
  };
  // The config goes in before EndConstruction, so it is in place when construction closes. Three
  // different damages expose a weapon that reads another kind's record.
  for (const Case& c : {Case{"Shovel", 11}, Case{"Pickaxe", 22}, Case{"Axe", 33}}) {
    const engine::Template& t = engine::Templates::Find(c.name);
    engine::Engine::current->BeginConstruction();
    engine::GameObject* go = engine::GameObject::Create(c.name);
    t.build(*go);
    auto* w = go->GetComponent<game::Weapon>();
    ASSERT_NE(w, nullptr) << c.name;
    w->config = config;
    engine::Engine::current->EndConstruction();
    EXPECT_FLOAT_EQ(w->record().damage, c.damage) << c.name;
  }
}

TEST_F(MeleeTest, HeldDownTheSwingComesEveryDamageDelayPlusAttackDelay) {
  auto* shovel = MakeMelee<game::Shovel>(Data(0.4f, 1.0f));
  ToHand(shovel);
  LookAhead();
  std::vector<double> starts;
  bool was = false;
  // 3 s of the key held down (a press every other frame).
  const double t0 = engine::Time::timeAsDouble;
  for (int i = 0; i < 75; ++i) {
    Fire();
    // Only the change from idle to swinging counts, so a swing seen on several passes is one
    // start.
    if (shovel->swinging() && !was) starts.push_back(engine::Time::timeAsDouble - t0);
    was = shovel->swinging();
  }
  ASSERT_EQ(starts.size(), 3u) << "at 0, 1.4 and 2.8 s";
  // Never sooner than 1.4 s; later only by the frames the waits and the presses round up to
  // (50 frames a second, a press every other frame).
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 1.4 - 1e-4) << i;
    EXPECT_LE(starts[i] - starts[i - 1], 1.4 + 0.1) << i;
  }
}

TEST_F(MeleeTest, AMissStillLocksTheWeaponForTheAttackDelay) {
  auto* shovel = MakeMelee<game::Shovel>(Data(0.4f, 1.0f));
  ToHand(shovel);
  LookAhead();
  Frames(2);
  EXPECT_EQ(mode(), Mode::Attack) << "a ready weapon offers Attack at empty space";
  Fire();
  EXPECT_TRUE(shovel->swinging());
  // canAttackNow stays true until the hit test; during the damage delay it is the running swing
  // that makes CanAttack refuse.
  EXPECT_TRUE(shovel->canAttackNow());
  EXPECT_FALSE(shovel->CanAttack()) << "no second swing while the first is under way";
  t.Seconds(0.4, 0.02);
  EXPECT_FALSE(shovel->swinging());
  EXPECT_FALSE(shovel->canAttackNow()) << "nothing was struck, and still the lockout";
  Frames(2);
  EXPECT_NE(mode(), Mode::Attack);
  t.Seconds(1.0, 0.02);
  EXPECT_TRUE(shovel->CanAttack());
}

TEST_F(MeleeTest, SwitchingAwayOrDroppingCancelsTheSwingAndEndsTheLockout) {
  struct Case {
    const char* what;
    float after;  // seconds into the swing
    bool drop;
  };
  const Case cases[] = {
      {"switched away during the damage delay", 0.2f, false},
      {"switched away during the lockout", 0.8f, false},
      {"dropped during the damage delay", 0.2f, true},
      {"dropped during the lockout", 0.8f, true},
  };
  for (const Case& c : cases) {
    auto* shovel = MakeMelee<game::Shovel>(Data(0.4f, 1.0f));
    ToHand(shovel);
    LookAhead();
    Fire();
    ASSERT_TRUE(shovel->swinging()) << c.what;
    t.Seconds(c.after - 0.04, 0.02);
    // Read before the cancel, which ends the lockout. The check below uses it to prove that the
    // 0.8 s cases had passed the hit test at 0.4 s and the 0.2 s cases had not.
    const bool lockout = !shovel->canAttackNow();
    if (c.drop) inv->DropItem();
    else ToBag();
    EXPECT_TRUE(shovel->CanAttack()) << c.what << ": ready at once";
    // Longer than the 0.4 s damage delay, so a swing still running in secret would reach its hit
    // test here and lock the weapon.
    t.Seconds(0.5, 0.02);
    EXPECT_TRUE(shovel->canAttackNow()) << c.what << ": a cancelled swing never reaches its hit test";
    EXPECT_EQ(lockout, c.after > 0.4f) << c.what;
    // A shovel that was switched away is still carried, so it is taken in hand and dropped before
    // it is destroyed.
    if (!c.drop) {
      Select(shovel);
      inv->DropItem();
    }
    engine::Destroy(shovel->gameObject());
    Frames(2);
  }
}

}  // namespace
