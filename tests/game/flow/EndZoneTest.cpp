// The end station: when the countdown starts and what it shows, the doors' routine and its
// reward, completion only through open doors, the end panel's buttons, and the pause
// window staying out of a finished run.
#include "game/flow/EndZone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/player/VitalsHud.h"
#include "content/scenes/EndZoneHud.h"
#include "content/scenes/PauseHud.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Interface.h"
#include "game/flow/EndZonePanelProvider.h"
#include "game/flow/GameManager.h"
#include "game/flow/PauseWindow.h"
#include "game/player/Player.h"
#include "tests/game/player/PlayerFixture.h"

namespace {
using engine::Cursor;
using engine::CursorLockMode;
using engine::Time;
using engine::Vector3;
using game::EndZone;
using game::EndZonePanelProvider;
using game::Player;

constexpr float kZoneZ = 100.0f;

struct EndZoneFixture : testing_support::PlayerFixture {
  static inline int mainBuilds = 0, lobbyBuilds = 0;
  EndZone* zone = nullptr;
  EndZonePanelProvider* hud = nullptr;
  game::PauseWindow* pause = nullptr;
  std::vector<bool> attacks;  // every call of the spawner hook

  void SetUp() override {
    PlayerFixture::SetUp();
    mainBuilds = lobbyBuilds = 0;
    engine::SceneManager::RegisterScene("EndZone Main", [] { ++mainBuilds; });
    engine::SceneManager::RegisterScene("EndZone Lobby", [] { ++lobbyBuilds; });
    engine::Engine::current->BeginConstruction();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->_simulateSceneOrder = false;
    gm->_mainScene = "EndZone Main";
    gm->_metaScene = "EndZone Lobby";
    engine::Engine::current->EndConstruction();
    Build(Vector3(0.0f), false);
    content::BuildVitalsHud(*Player::instance);
    hud = content::BuildEndZoneHud();
    pause = content::BuildPauseHud(true);
    zone = engine::Instantiate(engine::Templates::Find("End Zone"), Vector3(0, 0, kZoneZ), engine::Quaternion(1, 0, 0, 0))
               ->GetComponent<EndZone>();
    EndZone::setActiveAttackSpawnRate = [this](bool on) { attacks.push_back(on); };
    t.Frames(2);
    Player::instance->SetBonds(20);
  }
  void TearDown() override {
    EndZone::setActiveAttackSpawnRate = nullptr;
    Time::timeScale = 1.0f;
    PlayerFixture::TearDown();
  }
  // Sets the scene up with the player standing `dz` from the station along the line.
  void StandAt(float dz) {
    c->transform()->SetPosition(Vector3(0, 0.05f, kZoneZ + dz));
    if (auto* b = c->body()) b->SetVelocity(Vector3(0.0f));
    t.Frames(1);
  }
  std::string TimerText() const {
    auto* l = hud->timerText.Get();
    return l->gameObject()->activeSelf() ? l->text : "(hidden)";
  }
  // Frames of a tenth of a second until `done` or `seconds` have passed.
  void RunFor(double seconds) { t.Seconds(seconds, 0.1); }
};

TEST_F(EndZoneFixture, CountdownStartsFortyUnitsOutShowingOneMinute) {
  StandAt(-40.5f);
  EXPECT_FALSE(zone->timerEnter);
  EXPECT_EQ(TimerText(), "(hidden)");
  EXPECT_TRUE(attacks.empty());
  StandAt(-40.0f);
  EXPECT_TRUE(zone->timerEnter);
  EXPECT_TRUE(zone->timer);
  EXPECT_EQ(TimerText(), "01:00");
  EXPECT_EQ(attacks, std::vector<bool>{true});
  RunFor(14.5);
  EXPECT_EQ(TimerText(), "0:45");
  RunFor(46.0);
  EXPECT_FALSE(zone->timer);
  EXPECT_EQ(zone->currentTime, 0.0f);
  EXPECT_EQ(TimerText(), "(hidden)");
  EXPECT_EQ(attacks, (std::vector<bool>{true, false}));
}

TEST_F(EndZoneFixture, StationReachedBeforeTheDoorsOpenCompletesNothing) {
  zone->config.timerTime = 1.0f;
  engine::RaycastHit hit;
  const Vector3 outside(-1.5f, 1.5f, kZoneZ - 12.0f);
  ASSERT_TRUE(engine::Physics::Raycast(outside, Vector3(0, 0, 1), hit, 10.0f));
  EXPECT_EQ(hit.transform()->gameObject()->name, "Door Left");
  // Already beyond the completion line (inside the hall) while the countdown runs.
  StandAt(3.0f);
  EXPECT_TRUE(zone->timer);
  // The doors wait out their closed state's length (the swing) and the pause after it.
  RunFor(1.2);
  EXPECT_EQ(zone->doorsAnim->currentState(), "Open");
  RunFor(3.0);
  EXPECT_FALSE(zone->doorsOpened);
  EXPECT_FALSE(zone->gameCompleteEnter);
  EXPECT_FALSE(hud->panelShown());
  EXPECT_EQ(Time::timeScale, 1.0f);
  // The leaves have swung out of the way, colliders and all.
  EXPECT_FALSE(engine::Physics::Raycast(outside, Vector3(0, 0, 1), hit, 10.0f)) << hit.transform()->gameObject()->name;
  RunFor(0.6);
  EXPECT_TRUE(zone->doorsOpened);
  EXPECT_TRUE(zone->gameCompleteEnter);
}

TEST_F(EndZoneFixture, WalkingPastAndBackStartsTheCountdownOnce) {
  StandAt(-39.0f);
  RunFor(5.0);
  const float left = zone->currentTime;
  for (float dz : {-60.0f, 10.0f, -45.0f, -39.0f}) StandAt(dz);
  EXPECT_EQ(attacks, std::vector<bool>{true});
  EXPECT_LT(zone->currentTime, left);
  EXPECT_NEAR(zone->currentTime, 55.0f - 4.0f / 60.0f, 0.01f);  // 5 s and the four steps
}

TEST_F(EndZoneFixture, TwentyBondsBecomeOneHundredTwentyOnDiskOnce) {
  zone->config.timerTime = 1.0f;
  StandAt(-10.0f);  // short of the completion line: the run goes on
  RunFor(5.0);
  ASSERT_TRUE(zone->doorsOpened);
  EXPECT_FALSE(zone->gameCompleteEnter);
  RunFor(3.0);
  EXPECT_EQ(Player::instance->bonds(), 120);
  EXPECT_EQ(Player::instance->bondsText->text, "Bonds: 120");
  std::ifstream in(engine::KeyValueStore::path());
  ASSERT_TRUE(in.good()) << engine::KeyValueStore::path();
  EXPECT_EQ(nlohmann::json::parse(in).at("Bonds").get<int>(), 120);
}

TEST_F(EndZoneFixture, CompletionStopsTheGameFreesThePointerAndShowsTheScore) {
  zone->config.timerTime = 1.0f;
  StandAt(-10.0f);
  RunFor(5.0);
  ASSERT_TRUE(zone->doorsOpened);
  StandAt(1.9f);
  EXPECT_FALSE(zone->gameCompleteEnter);
  ASSERT_EQ(Cursor::lockState, CursorLockMode::Locked);
  StandAt(2.0f);
  EXPECT_TRUE(zone->gameCompleteEnter);
  EXPECT_TRUE(hud->panelShown());
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
  EXPECT_EQ(hud->scoreText->text, "Score: 100");

  // The pause window stays out of a finished run, and closing it leaves time stopped.
  keys->pending.push_back({engine::KeyCode::Escape, true});
  t.Frames(1);
  EXPECT_FALSE(pause->isPaused());
  EXPECT_FALSE(pause->pauseWindow->activeSelf());
  pause->ClosePauseMenu();
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
}

TEST(EndZoneScore, DistanceInTheGeneralNumberFormat) {
  const std::pair<float, const char*> cases[] = {
      {30000.0f, "Score: 30000"}, {29962.5f, "Score: 29962.5"}, {100.0f, "Score: 100"}, {0.25f, "Score: 0.25"}};
  for (auto [metres, text] : cases) EXPECT_EQ(EndZone::ScoreText(metres), text) << metres;
}

struct EndPanelButtons : EndZoneFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(EndPanelButtons, LeaveTheFinishedRunWithTimeRunning) {
  zone->config.timerTime = 1.0f;
  StandAt(-10.0f);
  RunFor(5.0);
  StandAt(5.0f);
  ASSERT_EQ(Time::timeScale, 0.0f);
  const std::string button = GetParam();
  auto* b = engine::ui::FindControl<engine::ui::Button>(button.c_str());
  ASSERT_TRUE(b && b->Click());
  t.Frames(2);
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(mainBuilds, button == "NewRunButton" ? 1 : 0);
  EXPECT_EQ(lobbyBuilds, button == "EndLobbyButton" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EndPanel, EndPanelButtons, ::testing::Values("NewRunButton", "EndLobbyButton"));

}  // namespace
