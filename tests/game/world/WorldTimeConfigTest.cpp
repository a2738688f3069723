// Reading WorldTimeConfig: the shipped file, defaults for absent keys, rejected mistakes.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/FieldTable.h"
#include "game/world/WorldTimeConfig.h"
#include "tests/support/TestEngine.h"

using game::WorldTimeConfig;

TEST(WorldTimeConfig, ShippedFileHoldsTheAuthoredLengthsAndFiveDistinctLooks) {
  // Loading throws on a bad value, so this also shows that the shipped file passes the reader's
  // own checks.
  const WorldTimeConfig c = engine::LoadRecord<WorldTimeConfig>(IRONHAUL_CONFIG_DIR "/worldtime.json");
  EXPECT_FLOAT_EQ(c.dayDuration, 180.0f);
  EXPECT_FLOAT_EQ(c.nightDuration, 120.0f);
  EXPECT_FLOAT_EQ(c.daySwitchDuration, 8.0f);
  EXPECT_EQ(c.addAxis, engine::Vector3(360, 0, 0));
  // By day the moon is transparent; every night gives it a colour.
  EXPECT_EQ(c.day.moonColor, engine::Color(0.0f));
  const game::DayEvent* looks[] = {&c.day, &c.defaultNight, &c.purpleNight, &c.redNight, &c.greenNight};
  for (size_t i = 0; i < 5; ++i) {
    // Index 0 is the day, whose moon is meant to be transparent, so the alpha check starts with
    // the nights.
    if (i > 0) {
      EXPECT_GT(looks[i]->moonColor.a, 0.0f) << i;
    }
    // Starting at i + 1 compares each pair of looks once, ten pairs in total.
    for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(looks[i]->fogColor, looks[j]->fogColor) << i << " " << j;
  }
  // The dump's config is every value as read.
  const auto j = engine::WriteRecord(c);
  EXPECT_EQ(j["daySwitchDuration"], 8.0f);
  EXPECT_EQ(j["redNight"]["directionalLightColor"][0], c.redNight.directionalLightColor.r);
  EXPECT_EQ(j["day"]["fogPower"], c.day.fogPower);
}

TEST(WorldTimeConfig, AbsentKeysKeepTheDefaults) {
  // The object is empty and no file is read; the path just supplies a name for error messages. The
  // defaults differ from the shipped 180, 120 and 8, so the two sources cannot be confused.
  const WorldTimeConfig c = engine::ReadRecord<WorldTimeConfig>(nlohmann::json::object(), engine::FieldPath("t.json"));
  EXPECT_FLOAT_EQ(c.dayDuration, 10.0f);
  EXPECT_FLOAT_EQ(c.nightDuration, 10.0f);
  EXPECT_FLOAT_EQ(c.daySwitchDuration, 1.0f);
  EXPECT_EQ(c.addAxis, engine::Vector3(360, 0, 0));
  EXPECT_FLOAT_EQ(c.greenNight.fogPower, 27.0f);
}

TEST(WorldTimeConfig, MistakesNameTheFileAndTheKey) {
  testing_support::TempDir dir;
  // Each text holds a single mistake, so the key in the message can come from nothing else. The
  // expected key includes its quotes and the full dotted path, so naming just the outer "day"
  // would not match.
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {R"({"dayDuraton": 5})", "'dayDuraton'"},
      {R"({"nightDuration": -1})", "'nightDuration'"},
      {R"({"dayDuration": 0})", "'dayDuration'"},  // a day of no length would switch every frame
      {R"({"day": {"fogPower": 1e30}})", "'day.fogPower'"},
      {R"({"redNight": {"fogDensity": "thick"}})", "'redNight.fogDensity'"},
      {R"({"day": {"moonColour": [1, 1, 1]}})", "'day.moonColour'"},
      {R"({"purpleNight": {"fogColor": [2, 0, 0]}})", "'purpleNight.fogColor'"},
      {R"({"addAxis": [360, 0]})", "'addAxis'"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("worldtime.json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load. Opening it again empties the file left by the previous case.
    std::ofstream(path) << c.text;
    try {
      engine::LoadRecord<WorldTimeConfig>(path);
      // Reached when the load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const engine::ConfigError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(path), std::string::npos) << m;
      EXPECT_NE(m.find(c.key), std::string::npos) << m;
    }
  }
}
