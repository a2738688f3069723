#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::KeyValueStore;
using engine::Log;
using engine::SceneManager;
using engine::Time;
using game::GameManager;

// Stand-in scenes: a start-up scene with the game manager, a main run with a player and
// (to show the survivor) its own game manager, and a lobby. Each counts its builds.
struct FlowFixture : ::testing::Test {
  static inline int mainBuilds = 0, lobbyBuilds = 0;
  testing_support::TestEngine t;

  void SetUp() override {
    mainBuilds = lobbyBuilds = 0;
    SceneManager::RegisterScene("Flow Startup", [] {
      auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
      gm->_mainScene = "Flow Main";
      gm->_metaScene = "Flow Lobby";
    });
    SceneManager::RegisterScene("Flow Main", [] {
      ++mainBuilds;
      GameObject::Create("Player")->AddComponent<game::Player>();
      auto* copy = GameObject::Create("GameManager copy")->AddComponent<GameManager>();
      copy->_reviveCount = 99;
      copy->_mainScene = "Flow Lobby";  // would send the run astray if it ever loaded
    });
    SceneManager::RegisterScene("Flow Lobby", [] { ++lobbyBuilds; });
  }
  void Boot() {
    ASSERT_TRUE(t.engine().LoadSceneNow("Flow Startup"));
    t.Frames(3);
  }
};

TEST_F(FlowFixture, FirstLaunchGoesToTheMainRun) {
  Boot();
  EXPECT_TRUE(Log::Contains("GameManager: LoadScenes(); isFirstLaunch: True"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Flow Main");
  EXPECT_TRUE(Log::Contains(": loading from lobby."));
  EXPECT_FALSE(KeyValueStore::HasKey("IsFirstLaunch"));  // only DisableFirstLaunch writes it
}

// Any stored value other than 1 means the tutorial was finished.
struct LaterLaunch : FlowFixture, ::testing::WithParamInterface<int> {};

TEST_P(LaterLaunch, GoesToTheLobby) {
  KeyValueStore::SetInt("IsFirstLaunch", GetParam());
  Boot();
  EXPECT_TRUE(Log::Contains("GameManager: LoadScenes(); isFirstLaunch: False"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Flow Lobby");
  EXPECT_TRUE(Log::Contains(": starting lobby."));
  EXPECT_EQ(mainBuilds, 0);
}
INSTANTIATE_TEST_SUITE_P(StoredFlag, LaterLaunch, ::testing::Values(0, 2));

TEST_F(FlowFixture, TheFirstGameManagerSurvivesAndKeepsItsRevives) {
  Boot();
  GameManager* first = GameManager::instance;
  ASSERT_NE(first, nullptr);
  t.Frames(2);
  EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(GameManager::instance, first);
  EXPECT_EQ(first->reviveCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Flow Main");  // the copy loaded nothing

  // Die and revive twice with the default count: the first brings the player back, the
  // second does nothing.
  game::Player* player = game::Player::instance;
  ASSERT_NE(player, nullptr);
  player->Damage(1e6f);
  ASSERT_FALSE(player->life);
  first->Revive();
  EXPECT_TRUE(player->life) << "revived";
  EXPECT_EQ(first->reviveCount(), 0);
  player->Damage(1e6f);
  ASSERT_FALSE(player->life);
  first->Revive();
  EXPECT_FALSE(player->life) << "no revive left: refused";
  EXPECT_EQ(first->reviveCount(), 0);

  // The count is one for the whole session: a restart does not restore it.
  first->Restart();
  t.Frames(2);
  EXPECT_EQ(mainBuilds, 2);
  EXPECT_EQ(GameManager::instance, first);
  EXPECT_EQ(first->reviveCount(), 0);
}

TEST_F(FlowFixture, RestartAndLobbyFromAFrozenGameRestoreTime) {
  Boot();
  struct Case { void (GameManager::*call)(); const char* scene; };
  for (Case c : {Case{&GameManager::Restart, "Flow Main"}, Case{&GameManager::InLobby, "Flow Lobby"}}) {
    Time::timeScale = 0.0f;  // death or pause froze the game
    (GameManager::instance->*c.call)();
    EXPECT_EQ(Time::timeScale, 1.0f);
    t.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
  }
  EXPECT_EQ(mainBuilds, 2);
  EXPECT_EQ(lobbyBuilds, 1);
}

TEST_F(FlowFixture, LoadingStaysWithTheOpenSceneWhenSceneOrderIsOff) {
  SceneManager::RegisterScene("Flow Startup", [] {
    GameObject::Create("GameManager")->AddComponent<GameManager>()->_simulateSceneOrder = false;
  });
  Boot();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Flow Startup");
  EXPECT_FALSE(Log::Contains("LoadScenes"));
}

TEST_F(FlowFixture, DisableFirstLaunchWritesZero) {
  Boot();
  GameManager::instance->DisableFirstLaunch();
  EXPECT_EQ(KeyValueStore::GetInt("IsFirstLaunch", 1), 0);
}

}  // namespace
