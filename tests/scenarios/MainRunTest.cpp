// The whole main run, headless: full throttle from the start until the train stops at the
// station, with the fuel topped up on the way as a player shovelling coal would.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/train/Train.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using game::Train;
using game::WorldGenerator;

TEST(MainRun, FullThrottleToTheStation) {
  testing_support::TestEngine t;
  content::Register();
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  const double dt = 0.05;
  t.Frames(1, dt);
  Train* train = Train::instance;
  WorldGenerator* world = WorldGenerator::instance;
  ASSERT_TRUE(train && world);
  // The driver sits at the controls for the whole run, so the world streams around the train.
  train->SeatDown();
  const float endZone = world->config.endZonePosition;
  const float brakeStart = endZone - train->endZoneConfig.trainBreakDistanceStart;

  float lostAt = -1.0f, topSpeed = 0.0f;
  double seconds = 0.0;
  int frames = 0;
  for (; frames < 200000; ++frames) {
    topSpeed = std::max(topSpeed, train->currentSpeed);  // after the physics ticks' clamp
    if (train->trainControl) {
      train->inputGas = true;
      train->Gas();
    } else {
      train->inputGas = false;
      if (lostAt < 0.0f) lostAt = train->transform()->position().z;
      if (train->currentSpeed == 0.0f) break;
    }
    if (train->currentFuel < 20.0f) train->AddFuel(80.0f);
    t.Frames(1, dt);
    seconds += dt;
  }
  t.Frames(5, dt);
  const float z = train->transform()->position().z;
  RecordProperty("haltZ", std::to_string(z));
  RecordProperty("lostControlAtZ", std::to_string(lostAt));
  RecordProperty("runMinutes", std::to_string(seconds / 60.0));

  // Control was lost on crossing the braking mark, and never came back.
  ASSERT_GE(lostAt, brakeStart);
  EXPECT_LT(lostAt, brakeStart + topSpeed * float(dt) * 2.0f);
  EXPECT_FALSE(train->trainControl);
  EXPECT_EQ(train->currentSpeed, 0.0f);
  EXPECT_FLOAT_EQ(topSpeed, train->config.maxSpeed);
  // It halted short of the station's doors (the hall's front wall is 6 units before the end
  // zone; the locomotive reaches under 7 units ahead of its origin).
  EXPECT_LT(z + 7.0f, endZone - 6.0f);
  EXPECT_GT(z, brakeStart);
  // A run of the intended length at full speed.
  EXPECT_GT(seconds, 20.0 * 60.0);
  EXPECT_LT(seconds, 30.0 * 60.0);

  EXPECT_FALSE(world->generateRails);
  EXPECT_TRUE(world->endZoneGenerated);
  int endZones = 0;
  for (auto& o : t.engine().objects()) endZones += o->name == "End Zone";
  EXPECT_EQ(endZones, 1);
  // The rails stop 6 units short of the end zone.
  GameObject* lastRails = world->rails.back().object.Get();
  ASSERT_NE(lastRails, nullptr);
  for (engine::Transform* piece : lastRails->transform()->children())
    EXPECT_EQ(piece->gameObject()->activeSelf(), piece->position().z + 6.0f < endZone);
  // Save zones every 10000 along the way, the newest standing at the station.
  EXPECT_EQ(world->saveZoneGenerated, 4);
  EXPECT_EQ(world->saveZoneCount, 1);
  EXPECT_EQ(world->saveZone.back().position.z, 30000.0f);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
