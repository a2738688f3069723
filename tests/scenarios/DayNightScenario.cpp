// Two whole days and nights of the "DayNight" scene with the authored lengths, watched
// through the state dump, and the `timeofday` script command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "game/world/WorldTime.h"
#include "tests/support/TestEngine.h"

namespace {
struct Change {
  double time;
  std::string timeOfDay;
  bool isNight;
};
}  // namespace

TEST(DayNightScenario, TwoDaysAndNightsChangeAtTheAuthoredTimes) {
  testing_support::TestEngine t;
  engine::Random::InitState(7);
  content::Register();
  ASSERT_TRUE(t.engine().LoadSceneNow("DayNight"));

  const double dt = 0.1;
  std::vector<Change> changes;
  std::string last = "Day";
  nlohmann::json w;
  int64_t frame = 0;
  while (engine::Time::timeAsDouble < 640.0) {
    t.Frames(1, dt);
    ++frame;
    // The whole dump is costly: it is read at every change and now and then between them.
    const bool changed = game::WorldTime::NameOf(game::WorldTime::instance->timeOfDay) != last;
    if (!changed && frame % 20 != 0) continue;
    w = t.engine().DumpState()["worldTime"];
    const std::string now = w["timeOfDay"];
    if (now != last) changes.push_back({engine::Time::timeAsDouble, now, w["isNight"].get<bool>()});
    // During a blend the old time of day still holds.
    EXPECT_EQ(w["isNight"], now != "Day");
    if (w["daySwitching"] == true) {
      EXPECT_NE(w["targetTimeOfDay"], now);
    }
    last = now;
  }
  const auto& cfg = w["config"];
  const double day = cfg["dayDuration"].get<double>();
  const double night = cfg["nightDuration"].get<double>();
  const double blend = cfg["daySwitchDuration"].get<double>();
  EXPECT_EQ(day, 180.0);
  EXPECT_EQ(night, 120.0);
  EXPECT_EQ(blend, 8.0);

  ASSERT_EQ(changes.size(), 4u);
  double previous = dt;  // the cycle starts in the first frame
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    const bool toNight = i % 2 == 0;
    // A phase lasts its duration and the blend; the timer's last frame and the blend's
    // last frame may each add up to a frame.
    const double length = changes[i].time - previous;
    EXPECT_GE(length, (toNight ? day : night) + blend - 1e-3);
    EXPECT_LE(length, (toNight ? day : night) + blend + 2 * dt + 1e-3);
    EXPECT_EQ(changes[i].isNight, toNight);
    EXPECT_EQ(changes[i].timeOfDay != "Day", toNight) << changes[i].timeOfDay;
    previous = changes[i].time;
  }
  EXPECT_FALSE(w["daySwitching"]);
  EXPECT_FLOAT_EQ(w["currentDayBlendFactor"].get<float>(), 0.0f);
}

TEST(DayNightScenario, ScriptCommandPutsTheCycleAtANightVariant) {
  testing_support::TestEngine t;
  content::Register();
  auto script = engine::ScriptedInput::FromText("frame 3 timeofday RedNight\nframe 5 timeofday Teatime\n");
  t.engine().AddModule(std::move(script));
  ASSERT_TRUE(t.engine().LoadSceneNow("DayNight"));
  t.Frames(4);
  nlohmann::json w = t.engine().DumpState()["worldTime"];
  EXPECT_EQ(w["timeOfDay"], "RedNight");
  EXPECT_EQ(w["isNight"], true);
  EXPECT_FLOAT_EQ(w["currentDayBlendFactor"].get<float>(), 1.0f);
  t.Frames(2);
  EXPECT_TRUE(engine::Log::Contains("unknown time of day 'Teatime'"));
  EXPECT_EQ(t.engine().DumpState()["worldTime"]["timeOfDay"], "RedNight");
}
