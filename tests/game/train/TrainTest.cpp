#include "game/train/Train.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/train/TrainWheels.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Time;
using game::Train;

// A train with the design's default tuning, started (tank filled) and standing at z = 0.
struct TrainFixture : ::testing::Test {
  testing_support::TestEngine t;
  Train* train = nullptr;
  void SetUp() override {
    train = GameObject::Create("Train")->AddComponent<Train>();
    t.Frames(1);
  }
  // One physics tick with the state exactly as set, whatever the frame accumulator holds.
  void Tick() { train->FixedUpdate(); }
};

TEST_F(TrainFixture, ThrottleFollowsTheSineCurveOverTheSpeedRange) {
  struct Case { float speed; float factor; };
  // The factors fit 0.75 - 0.25 * cos(2 * pi * speed / 10): half thrust at rest and at full speed,
  // full thrust at 5. The last case ends at 10.05, so Gas itself does not clamp.
  for (Case c : {Case{0.0f, 0.5f}, Case{2.5f, 0.75f}, Case{5.0f, 1.0f}, Case{7.5f, 0.75f}, Case{10.0f, 0.5f}}) {
    train->currentSpeed = c.speed;
    Time::deltaTime = 0.1f;
    train->Gas();
    EXPECT_NEAR(train->currentSpeed - c.speed, 0.1f * c.factor, 1e-4f) << "at " << c.speed;
  }
}

TEST_F(TrainFixture, FullThrottleFromStandstillStopsRisingAtMaxSpeed) {
  // A fresh tank is half full, as AddFuel goes up to 100.
  EXPECT_EQ(train->currentFuel, 50.0f);
  train->currentFuel = 1e9f;  // keep the tank from running dry in this long run
  for (int i = 0; i < 60 * 30; ++i) {
    train->inputGas = true;
    train->Gas();
    t.Frames(1);
  }
  Tick();  // the clamp of the next physics tick
  EXPECT_FLOAT_EQ(train->currentSpeed, 10.0f);
  // At 0.5 units/s² or more, speed 10 is reached within 20 of the 30 s, and the last 10 s alone
  // cover about 100 units.
  EXPECT_GT(train->transform()->position().z, 100.0f);
}

// A standing train does not touch its transform, so nothing under it is refiled or woken.
TEST_F(TrainFixture, AStandingTrainLeavesItsTransformAlone) {
  GameObject* coal = GameObject::Create("Coal", train->transform());
  train->inputGas = true;  // no coasting: the speed stays as set
  train->currentSpeed = 0.0f;
  const uint64_t stamp = coal->transform()->changeStamp();
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(coal->transform()->changeStamp(), stamp);
  train->currentSpeed = 5.0f;
  Tick();
  EXPECT_NE(coal->transform()->changeStamp(), stamp);
  EXPECT_NEAR(train->transform()->position().z, 5.0f * Time::fixedDeltaTime, 1e-6f);
}

TEST_F(TrainFixture, FuelBurnsPerTickInProportionToSpeedAndSettlesAtZero) {
  train->inputGas = true;  // no coasting: the speed stays as set
  train->currentSpeed = 5.0f;
  train->currentFuel = 50.0f;
  Tick();
  // The burn is a tenth of the speed per tick, not per second: 5 costs 0.5 and 10 costs 1.
  EXPECT_FLOAT_EQ(train->currentFuel, 49.5f);

  train->currentSpeed = 10.0f;
  train->currentFuel = 0.3f;
  Tick();
  EXPECT_NEAR(train->currentFuel, -0.7f, 1e-5f);  // the test comes before the burn
  Tick();
  // This tick finds the tank below zero and settles it at 0 instead of burning further.
  EXPECT_EQ(train->currentFuel, 0.0f);
}

TEST_F(TrainFixture, EmptyTankDisablesTheThrottle) {
  train->currentFuel = 0.0f;
  Time::deltaTime = 0.1f;
  train->Gas();
  // With fuel, the same call would have added 0.05.
  EXPECT_EQ(train->currentSpeed, 0.0f);
}

TEST_F(TrainFixture, CoastingDependsOnWhetherThePlayerIsAboardAndSnapsToAStop) {
  const float dt = Time::fixedDeltaTime;
  struct Case { bool onTrain; float from; float expected; };
  // 1.01 starts just above the stop speed: the tick's own slowdown takes it under 1, and the same
  // tick then sets it to 0.
  for (Case c : {Case{true, 5.0f, 5.0f - 0.994f * dt}, Case{false, 5.0f, 5.0f - 2.0f * dt},
                 Case{true, 1.01f, 0.0f} /* at or below 1 unit/s it stops dead */}) {
    train->trainControl = true;
    train->inputGas = false;
    train->playerOnTrain = c.onTrain;
    train->currentSpeed = c.from;
    Tick();
    EXPECT_NEAR(train->currentSpeed, c.expected, 1e-5f) << "onTrain " << c.onTrain << " from " << c.from;
  }
  // Holding the throttle suspends coasting altogether.
  train->inputGas = true;
  // Already below the stop speed, so the snap would show at once if the throttle did not hold it
  // off.
  train->currentSpeed = 0.5f;
  Tick();
  EXPECT_FLOAT_EQ(train->currentSpeed, 0.5f);
}

TEST_F(TrainFixture, EmptyTankWithThePlayerAboardCoastsToAStop) {
  train->currentFuel = 0.0f;
  train->playerOnTrain = true;
  train->currentSpeed = 3.0f;
  int ticks = 0;
  // The tick limit ends the loop even if the train never stops. Gas is called as a held throttle
  // would, and must add nothing.
  while (train->currentSpeed > 0.0f && ticks < 1000) {
    train->Gas();
    Tick();
    ++ticks;
  }
  // 3 → 1 at 0.994 units/s² takes about 2 s, then the snap.
  EXPECT_NEAR(ticks * Time::fixedDeltaTime, 2.0f / 0.994f, 0.05f);
}

TEST_F(TrainFixture, EndZoneBrakingIgnoresTheStopSnapAndTheThrottle) {
  train->trainControl = false;
  train->inputGas = true;
  train->currentSpeed = 0.5f;
  Tick();
  // Without control the train loses 5 units/s² whatever inputGas says, and 0.5 is not snapped to 0
  // although it is below the stop speed.
  EXPECT_NEAR(train->currentSpeed, 0.5f - 5.0f * Time::fixedDeltaTime, 1e-6f);
  // A braking tick can overshoot zero, and the next one has to settle it there rather than let the
  // train roll backwards.
  train->currentSpeed = -0.01f;
  Tick();
  EXPECT_EQ(train->currentSpeed, 0.0f);
}

TEST_F(TrainFixture, HandBrakeSlowsAndSnapsBelowTheStopSpeed) {
  Time::deltaTime = 0.1f;
  train->currentSpeed = 5.0f;
  train->Brake();
  // The brake takes 0.965 units/s², so 0.0965 in 0.1 s. From 1.05 that leaves 0.9535, under the
  // stop speed, hence the 0 below.
  EXPECT_NEAR(train->currentSpeed, 5.0f - 0.0965f, 1e-5f);
  train->currentSpeed = 1.05f;
  train->Brake();
  EXPECT_EQ(train->currentSpeed, 0.0f);
}

TEST_F(TrainFixture, AddFuelIsCappedAtTheTank) {
  struct Case { float in; float add; float out; };
  for (Case c : {Case{50, 80, 100}, Case{50, 20, 70}, Case{0, 100, 100}}) {
    train->currentFuel = c.in;
    train->AddFuel(c.add);
    EXPECT_FLOAT_EQ(train->currentFuel, c.out);
  }
}

TEST_F(TrainFixture, ControlIsLostForGoodNearTheEndZone) {
  auto* world = GameObject::Create("World")->AddComponent<game::WorldGenerator>();
  world->config.endZonePosition = 1000.0f;
  world->config.generateDistance = 300.0f;
  train->endZoneConfig.trainBreakDistanceStart = 150.0f;

  // Control ends at 1000 - 150 = 850, that point included. Moving back to 0 afterwards must not
  // restore it.
  train->transform()->SetPosition({0, 0, 849.9f});
  t.Frames(1);
  EXPECT_TRUE(train->trainControl);
  train->transform()->SetPosition({0, 0, 850.0f});
  t.Frames(1);
  EXPECT_FALSE(train->trainControl);
  train->transform()->SetPosition({0, 0, 0.0f});
  t.Frames(1);
  EXPECT_FALSE(train->trainControl);
}

TEST_F(TrainFixture, WheelsTurnByTheDistanceOverTheirRadius) {
  auto* wheels = train->gameObject()->AddComponent<game::TrainWheels>();
  GameObject* wheel = GameObject::Create("Wheel", train->transform());
  wheels->wheels.push_back({wheel, 0.5f});
  train->currentSpeed = 0.25f;
  // Keeps the train rolling, since 0.25 is below the stop speed.
  train->inputGas = true;
  t.Frames(60);  // 1 s: 0.25 units rolled, half a radian on a 0.5 radius
  const float angle = glm::angle(wheel->transform()->localRotation());
  EXPECT_NEAR(angle, 0.5f, 0.02f);
  EXPECT_NEAR(glm::axis(wheel->transform()->localRotation()).x, 1.0f, 1e-4f);
}

}  // namespace
