// A whole run from the start to the end of the line, driven by scripted input alone and
// with no teleport: walk to the cab, drive the whole line with the tender topped up by
// script, walk off towards the station, wait out the countdown, walk through the open doors
// and see the run complete.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/flow/EndZone.h"
#include "game/flow/EndZonePanelProvider.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "game/enemies/EnemySpawner.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Time;
using game::EndZone;
using game::EndZonePanelProvider;
using game::Player;
using game::Train;

// The scenario script without its dump lines (tests write nothing outside temp folders).
std::string Script(const std::string& name) {
  std::ifstream in(std::string(IRONHAUL_CONFIG_DIR) + "/../../tests/scenarios/scripts/" + name);
  std::stringstream out;
  for (std::string line; std::getline(in, line);)
    if (line.find(" dump ") == std::string::npos) out << line << "\n";
  return out.str();
}

TEST(EndOfTheLine, DriveTheWholeLineWalkThroughTheDoorsAndCompleteTheRun) {
  testing_support::TestEngine t;
  engine::Input::Reset();
  content::Register();
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  const std::string text = Script("end_of_line.txt");
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.find("teleport"), std::string::npos);
  t.engine().AddModule(engine::ScriptedInput::FromText(text, "end_of_line"));
  const double dt = 0.05;
  auto until = [&](double seconds) {
    while (Time::unscaledTimeAsDouble + 1e-9 < seconds) t.Frames(1, dt);
  };
  t.Frames(1, dt);
  // This run plays the line's flow, not its fights: the unarmed player waiting out the
  // countdown would fall to the station's attack. The night spawner and the attack are
  // played by NightAtTheLine and the spawner's own tests.
  ASSERT_TRUE(game::EnemySpawner::instance);
  game::EnemySpawner::instance->config.enemyLimit = 0;
  // Nor the scattered enemies and the buildings' guards along the way.
  ASSERT_TRUE(game::WorldGenerator::instance);
  game::WorldGenerator::instance->enemyTemplates.clear();
  game::WorldGenerator::instance->buildingEnemyTemplate = nullptr;
  Train* train = Train::instance;
  ASSERT_TRUE(train && Player::instance);
  const int bondsBefore = Player::instance->bonds();

  until(2.0);
  ASSERT_TRUE(train->controll()) << "not seated after walking to the cab";
  // The whole line: the tender never runs dry and the train halts short of the station.
  float leastFuel = train->currentFuel;
  while (Time::unscaledTimeAsDouble < 1543.0) {
    t.Frames(1, dt);
    leastFuel = std::min(leastFuel, train->currentFuel);
  }
  EXPECT_GT(leastFuel, 0.0f);
  EXPECT_EQ(train->currentSpeed, 0.0f);
  EXPECT_GT(train->transform()->position().z, 29900.0f);
  auto* world = game::WorldGenerator::instance;
  ASSERT_TRUE(world && world->endZone);
  EndZone* zone = world->endZone->GetComponent<EndZone>();
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->timerEnter);  // still seated, more than 40 units out

  // Off the train and towards the doors: the countdown starts, a minute on the clock.
  until(1553.0);
  EXPECT_FALSE(train->playerOnTrain);
  EXPECT_TRUE(zone->timer);
  auto* hud = EndZonePanelProvider::instance;
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->timerText->gameObject()->activeSelf());
  EXPECT_EQ(hud->timerText->text.substr(0, 2), "0:");
  EXPECT_FALSE(zone->doorsOpened);

  until(1615.0);
  EXPECT_FALSE(zone->timer);
  EXPECT_TRUE(zone->doorsOpened);
  EXPECT_EQ(zone->doorsAnim->currentState(), "Open");
  EXPECT_FALSE(zone->gameCompleteEnter);  // still in front of the doors
  EXPECT_EQ(Player::instance->bonds(), bondsBefore + 100);
  EXPECT_EQ(engine::KeyValueStore::GetInt(Player::kBondsKey), bondsBefore + 100);

  // Through the doors into the hall: the run is over.
  until(1628.0);
  EXPECT_TRUE(zone->gameCompleteEnter);
  EXPECT_GE(Player::instance->position().z, 30002.0f);
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(hud->panelShown());
  EXPECT_EQ(hud->scoreText->text, "Score: 30000");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  engine::Input::Reset();
}

}  // namespace
