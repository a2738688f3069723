// A run ends in death from scripted damage, is revived once, ends again with the revive
// refused, and restarts into a fresh run.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Interface.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(DeathAndRevive, DieReviveDieRefusedRestart) {
  testing_support::TestEngine t;
  content::Register();
  KeyValueStore::SetInt("IsFirstLaunch", 1);  // straight into the main run
  t.engine().AddModule(ScriptedInput::FromText(
      "at 1.0 damage 30\n"
      "at 1.5 damage 1000\n"
      "at 2.0 click ReviveButton\n"
      "at 3.0 damage 1000\n"
      "at 3.5 click ReviveButton\n"
      "at 4.0 click RestartButton\n"));
  ASSERT_TRUE(t.engine().LoadSceneNow(content::kStartupScene));
  t.Seconds(1.2);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "SampleScene");
  game::Player* p = game::Player::instance;
  ASSERT_NE(p, nullptr);
  const uint64_t firstRun = p->InstanceId();
  EXPECT_TRUE(p->life);
  EXPECT_LT(p->health, p->config.health);

  t.Seconds(0.4);  // 1.6 s: dead
  EXPECT_FALSE(p->life);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_NE(ui::FindControl<ui::Control>("DeathPanel"), nullptr);

  t.Seconds(0.6);  // 2.2 s: revived
  EXPECT_TRUE(p->life);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(game::GameManager::instance->reviveCount(), 0);

  t.Seconds(1.6);  // 3.8 s: dead again, the revive refused
  EXPECT_FALSE(p->life);
  EXPECT_EQ(Time::timeScale, 0.0f);

  t.Seconds(0.4);  // 4.2 s: restarted into a fresh run
  EXPECT_EQ(SceneManager::GetActiveScene().name, "SampleScene");
  ASSERT_NE(game::Player::instance, nullptr);
  EXPECT_NE(game::Player::instance->InstanceId(), firstRun);
  EXPECT_TRUE(game::Player::instance->life);
  EXPECT_EQ(Time::timeScale, 1.0f);
  t.Frames(2);
  EXPECT_EQ(game::Player::instance->health, game::Player::instance->config.health);
  EXPECT_EQ(game::Player::instance->money(), 20.0f);
}
