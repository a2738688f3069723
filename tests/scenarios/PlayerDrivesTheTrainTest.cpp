// The player's first minutes in the main run, driven by scripted input alone, on the
// keyboard and in touch mode: walk to the cab, get seated, drive for a minute, stand up,
// walk about the moving cab, step off and see the train coast to a stop.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/player/Controller.h"
#include "game/train/Train.h"
#include "game/train/TrainMeter.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;
using game::Controller;
using game::Train;

// The scenario scripts without their dump lines (tests write nothing outside temp folders).
std::string Script(const std::string& name) {
  std::ifstream in(std::string(IRONHAUL_CONFIG_DIR) + "/../../tests/scenarios/scripts/" + name);
  std::stringstream out;
  for (std::string line; std::getline(in, line);)
    if (line.find(" dump ") == std::string::npos) out << line << "\n";
  return out.str();
}

struct Drive : ::testing::TestWithParam<bool> {
  testing_support::TestEngine t;
  void SetUp() override {
    engine::Input::Reset();
    content::Register();
    content::ForceTouchMode(GetParam());
  }
  void TearDown() override {
    content::ForceTouchMode(false);
    engine::Input::Reset();
  }
  void Until(double seconds) {
    while (engine::Time::unscaledTimeAsDouble + 1e-9 < seconds) t.Frames(1);
  }
};

TEST_P(Drive, WalkSitDriveStandWalkStepOffAndCoastToAStop) {
  const bool touch = GetParam();
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  // This run drives; it does not fight: no enemies along the line to end it in a death
  // (a death stops the clock, and the train with it).
  ASSERT_TRUE(game::WorldGenerator::instance);
  game::WorldGenerator::instance->enemyTemplates.clear();
  game::WorldGenerator::instance->buildingEnemyTemplate = nullptr;
  const std::string text = Script(touch ? "drive_touch.txt" : "drive_desktop.txt");
  ASSERT_FALSE(text.empty());
  t.engine().AddModule(engine::ScriptedInput::FromText(text, "drive"));
  t.Frames(1);
  Train* train = Train::instance;
  Controller* c = Controller::instance;
  ASSERT_TRUE(train && c);
  EXPECT_EQ(c->config.isPC, !touch);
  auto rel = [&] { return c->transform()->position() - train->transform()->position(); };

  // Beside the locomotive, on the ground, off the train.
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.1f);
  EXPECT_FALSE(train->playerOnTrain);

  Until(2.0);
  ASSERT_TRUE(train->controll()) << "not seated after walking to the cab";
  EXPECT_TRUE(train->playerOnTrain);
  EXPECT_NEAR(glm::length(c->transform()->position() - train->playerPoint->position()), 0.0f, 1e-3f);

  // A minute at full throttle, held at the seat all along.
  float worst = 0.0f;
  while (engine::Time::unscaledTimeAsDouble < 61.9) {
    t.Frames(1);
    worst = std::max(worst, glm::length(c->transform()->position() - train->playerPoint->position()));
    ASSERT_TRUE(train->controll());
  }
  EXPECT_LT(worst, 1e-3f);
  EXPECT_GT(train->currentSpeed, 15.0f);
  EXPECT_LT(train->currentFuel, 45.0f);
  EXPECT_TRUE(train->smokeParticle->isPlaying());
  EXPECT_EQ(train->speedMeter->text(), std::to_string(static_cast<int>(std::nearbyint(train->currentSpeed))) + " km/h");
  EXPECT_GT(train->transform()->position().z, 400.0f);

  // Stand up and walk about the moving cab without falling off.
  Until(62.7);
  EXPECT_FALSE(train->controll());
  EXPECT_TRUE(c->moving);
  Vector3 lo = rel(), hi = rel();
  while (engine::Time::unscaledTimeAsDouble < 65.2) {
    t.Frames(1);
    const Vector3 r = rel();
    lo = glm::min(lo, r);
    hi = glm::max(hi, r);
    ASSERT_TRUE(train->playerOnTrain) << "fell off at " << r.x << " " << r.y << " " << r.z;
    ASSERT_GT(r.y, 1.6f);
  }
  EXPECT_GT(hi.x - lo.x, 0.8f);  // across the cab
  EXPECT_GT(hi.z - lo.z, 0.3f);  // along the train
  EXPECT_GT(train->currentSpeed, 15.0f);

  // Out through the doorway: detached, and the train brakes at the off-train rate.
  Until(67.0);
  EXPECT_FALSE(train->playerOnTrain);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  const float v0 = train->currentSpeed;
  Until(68.0);
  EXPECT_NEAR(v0 - train->currentSpeed, train->config.fastBrake * 1.0f, 0.05f);
  Until(79.0);
  EXPECT_EQ(train->currentSpeed, 0.0f);
  EXPECT_FALSE(train->smokeParticle->isPlaying());
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.1f);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Input, Drive, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Keyboard"; });

}  // namespace
