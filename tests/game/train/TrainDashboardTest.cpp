// The cab's dashboard on the real train template: gauges, labels, clock and smoke.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/train/Train.h"
#include "game/train/TrainMeter.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Time;
using game::Train;

// Sets speed, fuel, position or clock time straight on a train made from the real template, runs a
// frame, and reads back what the dashboard shows. Most checks go through a paused frame, so the
// value just set is the one displayed; the clock's last check and the smoke need running time. The
// templates must be registered before the train is looked up, and one frame runs before a test
// touches it.
struct Dashboard : ::testing::Test {
  testing_support::TestEngine t;
  Train* train = nullptr;
  void SetUp() override {
    content::Register();
    auto* go = engine::Instantiate(engine::Templates::Find("Train"), engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    train = go->GetComponent<Train>();
    t.Frames(1);
  }
  // The time scale is static and would otherwise carry over into the next test.
  void TearDown() override { Time::timeScale = 1.0f; }
  // One frame with the game paused: the dashboard refreshes, nothing moves or burns.
  void Refresh() {
    Time::timeScale = 0.0f;
    t.Frames(1);
    Time::timeScale = 1.0f;
  }
  float NeedleAngle(const game::TrainMeter* m) const {
    // Maps angles above 180 to negative ones, so 350 reads as -10 and can be compared with the
    // meter's rotation limits.
    float y = m->arrow->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }
};

TEST_F(Dashboard, LabelsRoundHalvesToEven) {
  struct Case { float speed, fuel; const char* speedText; const char* fuelText; };
  // 7.5 goes up to 8 but 6.5 down to 6, as both are the even neighbour. Fuel of -0.004 must read
  // 0, without a minus sign.
  for (Case c : {Case{7.5f, 50.0f, "8 km/h", "50 l"}, Case{6.5f, 49.5f, "6 km/h", "50 l"},
                 Case{0.49f, 0.5f, "0 km/h", "0 l"}, Case{9.51f, -0.004f, "10 km/h", "0 l"},
                 Case{2.5f, 1.5f, "2 km/h", "2 l"}}) {
    train->currentSpeed = c.speed;
    train->currentFuel = c.fuel;
    Refresh();
    EXPECT_EQ(train->speedMeter->text(), c.speedText) << c.speed;
    EXPECT_EQ(train->fuelMeter->text(), c.fuelText) << c.fuel;
  }
}

TEST_F(Dashboard, NeedlesSpanTheirScaleAndStopAtItsEnds) {
  game::TrainMeter* fuel = train->fuelMeter.Get();
  ASSERT_NE(fuel, nullptr);
  struct Case { float litres; float t; };
  // 25 litres puts the needle a quarter of the way along; 150 must stop where 100 does.
  for (Case c : {Case{100.0f, 1.0f}, Case{0.0f, 0.0f}, Case{25.0f, 0.25f}, Case{150.0f, 1.0f}}) {
    train->currentFuel = c.litres;
    Refresh();
    EXPECT_NEAR(NeedleAngle(fuel), fuel->minRotation + c.t * (fuel->maxRotation - fuel->minRotation), 0.01f) << c.litres;
  }
  // The needle turns about its own vertical axis only.
  const engine::Vector3 e = fuel->arrow->localEulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  train->currentSpeed = train->config.maxSpeed;
  Refresh();
  EXPECT_NEAR(NeedleAngle(train->speedMeter.Get()), train->speedMeter->maxRotation, 0.01f);
}

TEST_F(Dashboard, DistanceIsMeasuredFromTheStartInMetres) {
  train->transform()->SetPosition(train->startPosition + engine::Vector3(0, 0, 120.4f));
  Refresh();
  EXPECT_EQ(train->mileageText->text, "Distance:\n120 m");
  // The train stays put: 120.4 units at 2 units to the metre is 60.2, shown as 60.
  train->config.meterLength = 2.0f;
  Refresh();
  EXPECT_EQ(train->mileageText->text, "Distance:\n60 m");
}

TEST_F(Dashboard, TheClockStartsAtFiveAndRunsADayInOneCycle) {
  // One day and one night of 10 s each: C = 20 s.
  struct Case { float seconds; const char* text; };
  // 20 s cover 24 hours, so one second is 72 minutes: 16 s adds 19 h 12 min to 05:00 and passes
  // midnight to 00:12.
  for (Case c : {Case{0.0f, "05:00"}, Case{5.0f, "11:00"}, Case{10.0f, "17:00"}, Case{15.0f, "23:00"},
                 Case{16.0f, "00:12"}, Case{20.5f, "05:36"}}) {
    train->currentTime = c.seconds;
    Refresh();
    EXPECT_EQ(train->timeText->text, c.text) << c.seconds;
  }
  EXPECT_NEAR(train->currentTime, 0.5f, 1e-5f);  // past C, one cycle was taken off
  // It counts game time.
  train->currentTime = 0.0f;
  t.Seconds(5.0);
  EXPECT_EQ(train->timeText->text, "11:00");
}

TEST_F(Dashboard, SmokeStartsAboveSpeedOneAndStopsOnlyAtRest) {
  engine::ParticleSystem* smoke = train->smokeParticle.Get();
  ASSERT_NE(smoke, nullptr);
  EXPECT_FALSE(smoke->isPlaying());
  train->inputGas = true;  // hold each speed: no coasting
  struct Case { float speed; bool playing; };
  // The order matters, as each case starts from the smoke state the last one left: 0.6 keeps
  // smoking after 1.01, but 0.8 after a stop does not start it.
  for (Case c : {Case{0.5f, false}, Case{1.0f, false}, Case{1.01f, true}, Case{0.6f, true}, Case{0.0f, false},
                 Case{0.8f, false}}) {
    train->currentSpeed = c.speed;
    t.Frames(2);
    EXPECT_EQ(smoke->isPlaying(), c.playing) << c.speed;
  }
}

}  // namespace
