// The player's health, heals, wallet, furthest point, death screen and revive.
#include <gtest/gtest.h>

#include "content/player/VitalsHud.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHurtFlash.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::Player;

namespace {
// Each test starts with a living player at 100 health, regenerating 2 hp/s, whose snake oil gives
// 40 hp over 10 s. The expected numbers below build on these values.
struct Vitals : ::testing::Test {
  testing_support::TestEngine t;
  Player* player = nullptr;
  void SetUp() override { player = Spawn(); }
  // Returns the new player and leaves the member alone, so a test can start a second run. After
  // that, player still points at the old object and must not be used. The config and the HUD have
  // to be in place before the frame at the end, because Start runs in it.
  Player* Spawn() {
    GameObject* g = GameObject::Create("Player");
    g->tag = "Player";
    Player* p = g->AddComponent<Player>();
    p->config.health = 100.0f;
    p->config.regenerationPerSecond = 2.0f;
    p->healConfig.healSnakeOil = {40.0f, 10.0f};
    content::BuildVitalsHud(*p);
    t.Frames(1);  // Start
    return p;
  }
  void MoveTo(float z) {
    player->transform()->SetPosition(Vector3(0, 0, z));
    t.Frames(1);
  }
};
}  // namespace

TEST_F(Vitals, DamageEqualToHealthKillsIntoTheDeathScreen) {
  // The score drops the fraction: 250.9 shows as 250 m, not 251.
  player->maxPlayerZ = 250.9f;
  player->Damage(40.0f);
  EXPECT_TRUE(player->life);
  EXPECT_FLOAT_EQ(player->healthBar->fillAmount, 0.6f);
  // Hits the exact boundary: 60 hp are left after the first blow, and 60 - 60 = 0 already counts
  // as dead.
  player->Damage(player->health);
  EXPECT_FALSE(player->life);
  EXPECT_EQ(player->health, 0.0f);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(player->deathPanel->activeInHierarchy());
  EXPECT_EQ(player->scoreText->text, "Score: 250 m");
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  // A dead player does not regenerate.
  t.Frames(30);
  EXPECT_EQ(player->health, 0.0f);

  // Revive has to undo every effect of the death checked above: full health, running time, hidden
  // panel and locked cursor.
  player->Revive();
  EXPECT_TRUE(player->life);
  EXPECT_EQ(player->health, 100.0f);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(player->deathPanel->activeInHierarchy());
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
}

TEST_F(Vitals, HealsAreCappedAndSnakeOilStacksItsTime) {
  player->health = 90.0f;
  player->Heal(50.0f);  // more than is missing: fills exactly
  EXPECT_EQ(player->health, 100.0f);
  player->Heal(5.0f);
  EXPECT_EQ(player->health, 100.0f);

  player->health = 10.0f;
  player->SnakeOilHeal();
  player->SnakeOilHeal();
  EXPECT_FLOAT_EQ(player->currentSlowHealTime, 20.0f);
  const float before = player->health;
  t.Frames(60, 0.01);  // 0.6 s at 2 hp/s plus 40 hp / 10 s
  // The second dose lengthens the heal but does not speed it up: the rate stays 40 / 10 = 4 hp/s,
  // so 0.6 s adds 3.6 hp with regeneration.
  EXPECT_NEAR(player->health - before, 0.6f * (2.0f + 4.0f), 1e-3f);
  // Full health ends the slow heal early; an overshoot of one frame is brought back.
  player->health = 99.99f;
  // One frame of 0.1 s at 6 hp/s could carry 99.99 to 100.59, so a second frame is run before the
  // cap is checked.
  t.Frames(2, 0.1);
  EXPECT_FALSE(player->slowHeal);
  EXPECT_EQ(player->currentSlowHealTime, 0.0f);
  EXPECT_EQ(player->health, 100.0f);
}

TEST_F(Vitals, TheHundredUnitMarker) {
  // The counts are running totals, since the log is cleared once before the loop. A whole hundred
  // is reported on arrival: 100.9 adds nothing after 100.5, but coming back to 100.2 from 99
  // counts again, and -100.5 counts as a hundred too.
  struct Step { float z; int events; } steps[] = {
      {50, 0}, {100.5f, 1}, {100.9f, 1}, {150, 1}, {99, 1}, {100.2f, 2}, {200, 3}, {-100.5f, 4}};
  Log::Clear();
  for (auto s : steps) {
    MoveTo(s.z);
    int events = 0;
    for (auto& l : Log::Lines()) events += l.text.find(": walked ") != std::string::npos;
    EXPECT_EQ(events, s.events) << "z=" << s.z;
  }
  EXPECT_TRUE(Log::Contains("Analytics: walked 100."));
  // The last step went back to -100.5, yet the furthest point stays at 200.
  EXPECT_FLOAT_EQ(player->maxPlayerZ, 200.0f);
}

TEST_F(Vitals, MoneyAndBondsLabelsAndBondsPersistAcrossRuns) {
  EXPECT_EQ(player->moneyText->text, "$20");
  EXPECT_EQ(player->bondsText->text, "Bonds: 0");
  player->SetMoney(12.5f);
  EXPECT_EQ(player->moneyText->text, "$12.5");
  player->SetBonds(7);
  EXPECT_EQ(player->bondsText->text, "Bonds: 7");
  // A new run: money starts over, bonds come back from the store (already on disk), and the
  // HUD shows them from the first frame.
  Destroy(player->gameObject());
  t.Frames(1);
  KeyValueStore::Open(t.dir().path());
  Player* next = Spawn();
  EXPECT_EQ(next->money(), 20.0f);
  EXPECT_EQ(next->bonds(), 7);
  EXPECT_EQ(next->moneyText->text, "$20");
  EXPECT_EQ(next->bondsText->text, "Bonds: 7");
}

TEST_F(Vitals, ReviveButtonAsksForTheAdvertEvenWithNoReviveLeft) {
  auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  gm->_simulateSceneOrder = false;
  gm->_reviveCount = 1;
  game::AdSettings noAdverts;
  noAdverts.neverLoad = true;
  services_test::BuildAds(noAdverts);
  t.Frames(1);
  auto* revive = static_cast<ui::Button*>(nullptr);
  for (auto* b : FindObjectsOfType<ui::Button>(true))
    if (b->name() == "ReviveButton") revive = b;
  ASSERT_NE(revive, nullptr);

  Log::Clear();
  player->Damage(1000.0f);
  ASSERT_TRUE(revive->Click());
  EXPECT_TRUE(player->life);  // no advert was ready: the revive happens all the same
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward is not ready!"));

  player->Damage(1000.0f);
  Log::Clear();
  ASSERT_TRUE(revive->Click());
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward is not ready!"));
  EXPECT_FALSE(player->life);  // no revive left: the player stays dead
  EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(Vitals, ABlowFlashesTheScreenEdgesRedAndTheFlashFadesInRealTime) {
  GameObject* flashImage = GameObject::Find("HurtFlash");
  EXPECT_EQ(flashImage, nullptr) << "the flash shows before any blow";
  std::vector<game::PlayerHurtFlash*> flashes = FindObjectsOfType<game::PlayerHurtFlash>();
  ASSERT_EQ(flashes.size(), 1u);
  game::PlayerHurtFlash* flash = flashes[0];
  auto* image = flash->image.Get();

  player->Damage(4.0f);
  const float graze = flash->alpha();
  EXPECT_TRUE(image->gameObject()->activeSelf());
  EXPECT_GE(graze, flash->minAlpha);
  EXPECT_FLOAT_EQ(image->color.a, graze);
  t.Seconds(1.0);
  EXPECT_FALSE(image->gameObject()->activeSelf()) << "the flash did not fade";

  player->Damage(60.0f);  // a heavy blow glows harder than a graze
  EXPECT_FLOAT_EQ(flash->alpha(), flash->maxAlpha);
  EXPECT_GT(flash->alpha(), graze);
  // A dying blow flashes too, and the flash fades over the death screen (time stands still).
  t.Seconds(1.0);
  player->Damage(player->health);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(image->gameObject()->activeSelf());
  t.Seconds(1.0);
  EXPECT_FALSE(image->gameObject()->activeSelf());
}
