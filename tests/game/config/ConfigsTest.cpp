/*
 * Checks the authored world, train and end-zone settings, then feeds the same kinds of reader
 * deliberately bad JSON. The first test loads the real settings and compares some with fixed
 * numbers and others through what they lead to, such as burn time and stopping distance. The
 * second runs a table of faults, each paired with the reader that has to refuse it by throwing a
 * ConfigError.
 */
#include "content/config/Configs.h"

#include <gtest/gtest.h>

namespace {
using engine::ConfigError;
using engine::ConfigReader;
using nlohmann::json;

TEST(AuthoredConfigs, LoadWithTheRunsIntendedValues) {
  const game::WorldGeneratorConfig world = content::LoadWorldGeneratorConfig();
  EXPECT_EQ(world.endZonePosition, 30000.0f);
  EXPECT_EQ(world.saveZoneBounds, 10000.0f);
  EXPECT_EQ(world.generateDistance, 300.0f);
  EXPECT_EQ(world.groundBounds, 500.0f);
  EXPECT_FLOAT_EQ(world.railsBounds, 88.85598f);
  const game::TrainConfig train = content::LoadTrainConfig();
  // About three minutes of full speed per full tank, burnt per 0.02 s physics tick.
  const float fullTankSeconds = train.maxFuel / train.fuelConsumption * 0.02f;
  // The window surrounds 180 s. For example, a tank of 100 burning 0.01 per tick lasts 10000
  // ticks, or 200 s, and passes.
  EXPECT_GT(fullTankSeconds, 150.0f);
  EXPECT_LT(fullTankSeconds, 210.0f);
  const game::EndZoneConfig endZone = content::LoadEndZoneConfig();
  // This distance is also the limit for the stopping distance v² / 2a below: a speed of 30 with a
  // brake of 4 needs 900 / 8 = 112.5, which fits.
  EXPECT_EQ(endZone.trainBreakDistanceStart, 150.0f);
  // From full speed the train stops inside its braking distance.
  EXPECT_LT(train.maxSpeed * train.maxSpeed / (2.0f * train.endZoneBrake), endZone.trainBreakDistanceStart);
}

struct BadCase {
  const char* what;
  json value;
  const char* key;  // the key the message must name
};

// Reading must fail naming the key: unknown keys, wrong types, impossible values.
TEST(AuthoredConfigs, RejectBadValuesNamingTheKey) {
  // Holds endZonePosition, which the reader demands, so that a patched case fails for its patch
  // and not for a missing key.
  const json world = {{"generateDistance", 300}, {"saveZoneBounds", 10000}, {"endZonePosition", 30000}};
  auto worldWith = [&](json patch) {
    // The patch goes into a copy, leaving the base intact for the next case; merge_patch adds or
    // replaces keys, and a null would remove one.
    json j = world;
    j.merge_patch(patch);
    return j;
  };
  // The number picks the reader: 0 for the world, 1 for the train, 2 for the end zone.
  const std::vector<std::pair<BadCase, int>> cases = {
      {{"unknown key", worldWith({{"groundBound", 500}}), "groundBound"}, 0},
      {{"wrong type", worldWith({{"maxCount", "7"}}), "maxCount"}, 0},
      {{"zero save zones", worldWith({{"maxCount", 0}}), "maxCount"}, 0},
      {{"negative segment", worldWith({{"railsBounds", -1}}), "railsBounds"}, 0},
      {{"missing end zone", json{{"generateDistance", 300}, {"saveZoneBounds", 10000}}, "endZonePosition"}, 0},
      {{"tank overfull", json{{"defaultFuel", 150}, {"maxFuel", 100}}, "defaultFuel"}, 1},
      {{"standing still", json{{"moveVector", {0, 0, 0}}}, "moveVector"}, 1},
      {{"no top speed", json{{"maxSpeed", 0}}, "maxSpeed"}, 1},
      {{"no braking distance", json{{"rewardBonds", 100}}, "trainBreakDistanceStart"}, 2},
  };
  for (const auto& [c, kind] : cases) {
    ConfigReader r(c.value, "test.json");
    try {
      if (kind == 0) content::ReadWorldGeneratorConfig(r);
      if (kind == 1) content::ReadTrainConfig(r);
      if (kind == 2) content::ReadEndZoneConfig(r);
      // Reached only when the reader returned normally; the failure is recorded and the remaining
      // cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << c.what;
    }
  }
}

}  // namespace
