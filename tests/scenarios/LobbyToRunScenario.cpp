// A later launch as a player plays it: the game opens in the lobby with its wind; the player
// walks to the noticeboard, picks a class, closes the window, pauses and resumes (Escape
// does nothing over the class window), walks onto the start pad and
// waits out the countdown; the run loads. There Escape stops time and sound, Escape again
// gives them back, and a restart through the warning starts a fresh run. The player is
// only ever moved by keys (no teleport).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "game/audio/AudioManager.h"
#include "game/flow/ClassSelectionLobby.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/PauseWindow.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "tests/game/player/PlayerFixture.h"

using namespace engine;

namespace {
struct Lobby : ::testing::Test {
  testing_support::TestEngine t;
  testing_support::HeldKeyFeeder* keys = nullptr;

  void SetUp() override {
    Input::Reset();
    content::Register();
    KeyValueStore::SetInt("IsFirstLaunch", 0);  // the tutorial was played before
    keys = t.engine().AddModule(std::make_unique<testing_support::HeldKeyFeeder>());
  }
  void TearDown() override { Input::Reset(); }

  Vector3 Pos() const { return game::Controller::instance->transform()->position(); }
  // Holds a key until the condition holds (at most `seconds`), then lets go.
  bool HoldUntil(KeyCode key, const std::function<bool()>& done, double seconds) {
    keys->pending.push_back({key, true});
    bool ok = false;
    for (int i = 0; i < seconds * 60 && !(ok = done()); ++i) t.Frames(1);
    keys->pending.push_back({key, false});
    t.Frames(1);
    return ok;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      t.Frames(1);
    }
    return done();
  }
  void Press(KeyCode key) {
    keys->pending.push_back({key, true});
    t.Frames(1);
    keys->pending.push_back({key, false});
    t.Frames(1);
  }
  static bool Click(const char* name) {
    auto* b = ui::FindControl<ui::Button>(name);
    return b && b->Click();
  }
  nlohmann::json Dump(const char* key) { return t.engine().DumpState()[key]; }
  static std::string Music() {
    auto clip = game::AudioManager::Instance->CurrentAudioClip();
    return clip ? clip->name() : "none";
  }
};

TEST_F(Lobby, SecondLaunchWalksFromTheLobbyIntoTheRunThenPausesAndRestarts) {
  ASSERT_TRUE(t.engine().LoadSceneNow(content::kStartupScene));
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == "MetaScene" && game::Controller::instance; }, 2));
  t.Seconds(1.0);
  EXPECT_EQ(Music(), "music_wind");
  auto* lobby = FindObjectOfType<game::ClassSelectionLobby>();
  auto* timer = FindObjectOfType<game::LevelTimer>();
  ASSERT_TRUE(lobby && timer);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  nlohmann::json d = Dump("lobby");
  EXPECT_EQ(d["currentClass"], "Stoker");
  EXPECT_EQ(d["windowShown"], false);
  EXPECT_EQ(d["isPlayerInside"], false);
  EXPECT_EQ(d["countdownText"], "");
  EXPECT_EQ(d["startArea"], nlohmann::json({0.0, 0.0, 12.0}));
  ASSERT_EQ(d["classTrigger"].size(), 3u);
  EXPECT_LT(d["classTrigger"][0].get<float>(), 0.0f);  // the noticeboard is on the west side

  // Up the street to level with the noticeboard, then sideways into its volume.
  ASSERT_TRUE(HoldUntil(KeyCode::W, [&] { return Pos().z >= -3.5f; }, 10)) << Pos().z;
  ASSERT_TRUE(HoldUntil(KeyCode::A, [&] { return lobby->windowShown(); }, 4)) << Pos().x;
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_EQ(lobby->currentClass()->ClassName, "Stoker");
  EXPECT_FALSE(Click("Class Marshal"));  // locked
  ASSERT_TRUE(Click("Class Prospector"));
  EXPECT_EQ(lobby->currentClass()->ClassName, "Prospector");
  d = Dump("lobby");
  EXPECT_EQ(d["currentClass"], "Prospector");
  EXPECT_EQ(d["windowShown"], true);
  auto* lobbyPause = FindObjectOfType<game::PauseWindow>();
  ASSERT_NE(lobbyPause, nullptr);
  Press(KeyCode::Escape);  // not over the class window
  EXPECT_FALSE(lobbyPause->isPaused());
  ASSERT_TRUE(Click("CloseClassWindow"));
  t.Frames(1);
  EXPECT_FALSE(lobby->windowShown());
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  // The lobby's pause: the way to the desktop, with no restart.
  Press(KeyCode::Escape);
  EXPECT_TRUE(lobbyPause->isPaused());
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(ui::FindControl<ui::Button>("PauseRestartButton"), nullptr);
  EXPECT_NE(ui::FindControl<ui::Button>("QuitButton"), nullptr);
  Press(KeyCode::Escape);
  EXPECT_FALSE(lobbyPause->isPaused());
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);

  // Back to the middle of the street and on to the start pad.
  ASSERT_TRUE(HoldUntil(KeyCode::D, [&] { return Pos().x >= 0.0f; }, 4)) << Pos().x;
  ASSERT_TRUE(HoldUntil(KeyCode::W, [&] { return timer->isPlayerInside(); }, 10)) << Pos().z;
  ASSERT_TRUE(RunUntil([&] { return timer->_countdownText->text == "3"; }, 1));
  d = Dump("lobby");
  EXPECT_EQ(d["isPlayerInside"], true);
  EXPECT_EQ(d["countdownText"], "3");
  ASSERT_TRUE(RunUntil([&] { return timer->_countdownText->text == "GO!"; }, 6));
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name == "SampleScene" && game::Player::instance; }, 2));

  // The run: Escape stops time and sound, Escape again gives them back.
  t.Seconds(1.0);
  auto* pause = FindObjectOfType<game::PauseWindow>();
  ASSERT_NE(pause, nullptr);
  const float total = game::AudioManager::Instance->GetTotalVolume();
  EXPECT_GT(total, -80.0f);
  Press(KeyCode::Escape);
  EXPECT_TRUE(pause->isPaused());
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(game::AudioManager::Instance->GetTotalVolume(), -80.0f);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  d = Dump("pause");
  EXPECT_EQ(d["isPaused"], true);
  EXPECT_EQ(d["warningShown"], false);
  EXPECT_EQ(d["quality"], "high");
  EXPECT_EQ(d["sensitivity"].get<float>(), game::Controller::instance->sens);
  const double gameTime = Time::timeAsDouble;
  t.Seconds(1.0);
  EXPECT_EQ(Time::timeAsDouble, gameTime);
  Press(KeyCode::Escape);
  EXPECT_FALSE(pause->isPaused());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(game::AudioManager::Instance->GetTotalVolume(), total);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);

  // Restart through the warning: a fresh run with time and sound running.
  const uint64_t run = game::Player::instance->InstanceId();
  Press(KeyCode::Escape);
  ASSERT_TRUE(Click("PauseRestartButton"));
  ASSERT_TRUE(Click("ConfirmRestartButton"));
  ASSERT_TRUE(RunUntil([&] { return game::Player::instance && game::Player::instance->InstanceId() != run; }, 2));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "SampleScene");
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(game::AudioManager::Instance->GetTotalVolume(), total);
  t.Frames(2);
  EXPECT_FALSE(FindObjectOfType<game::PauseWindow>()->isPaused());
}
}  // namespace
