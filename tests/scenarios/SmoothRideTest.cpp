// The ride as it is drawn: seated at the controls of the main run at full, steady speed, the
// drawn camera moves on by the same amount every frame at 60, 75 and 144 frames a second,
// though physics steps at 50 Hz; the cab stays still around the player; the game itself
// still sees the train jump from step to step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderModule.h"
#include "game/player/Controller.h"
#include "game/train/Train.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;
using game::Train;

struct SmoothRide : ::testing::Test {
  testing_support::TestEngine t;
  engine::RenderModule* render = nullptr;
  void SetUp() override {
    engine::Input::Reset();
    content::Register();
    render = t.engine().GetModule<engine::RenderModule>();
  }
  void TearDown() override { engine::Input::Reset(); }
  Vector3 DrawnCamera() const {
    engine::Pose p;
    EXPECT_TRUE(render->lastCamera(p));
    return p.position;
  }
};

TEST_F(SmoothRide, SeatedAtSpeedTheDrawnCameraMovesEvenlyEveryFrame) {
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  // Walk to the cab and jump in (the control zone seats the player); W stays held as the
  // throttle from then on.
  t.engine().AddModule(engine::ScriptedInput::FromText("at 0.5 mouse -960 0\n"
                                                       "at 1.0 down W\n"
                                                       "at 1.1 press Space\n",
                                                       "ride"));
  t.Frames(1);
  Train* train = Train::instance;
  ASSERT_TRUE(train && game::Controller::instance);
  while (engine::Time::unscaledTimeAsDouble < 150.0 && train->currentSpeed < train->config.maxSpeed) t.Frames(1);
  ASSERT_TRUE(train->controll()) << "not seated";
  // Held at the limit from here: the throttle adds, the next tick cuts back to maxSpeed.
  ASSERT_GE(train->currentSpeed, train->config.maxSpeed) << "not at full speed after 150 s";

  engine::Transform* body = train->transform();
  for (const double fps : {60.0, 75.0, 144.0}) {
    SCOPED_TRACE(::testing::Message() << fps << " fps");
    const double dt = 1.0 / fps;
    t.Frames(10, dt);  // a new frame rate: the first frames still carry the old one
    Vector3 lastCamera = DrawnCamera();
    float lastMove = -1.0f, lastTrainZ = body->position().z;
    float least = 1e9f, most = 0.0f, worstChange = 0.0f, cabDrift = 0.0f;
    int trainStill = 0;
    const Vector3 inCab = lastCamera - engine::Interpolation::DrawnPosition(*body);
    for (int i = 0; i < 300; ++i) {
      t.Frames(1, dt);
      const Vector3 cam = DrawnCamera();
      const float move = cam.z - lastCamera.z;  // the train runs along +z
      ASSERT_GT(move, 0.0f) << "the drawn camera stood still on frame " << i;
      if (lastMove > 0.0f) worstChange = std::max(worstChange, std::abs(move - lastMove) / lastMove);
      least = std::min(least, move);
      most = std::max(most, move);
      cabDrift = std::max(cabDrift, glm::length(cam - engine::Interpolation::DrawnPosition(*body) - inCab));
      if (body->position().z == lastTrainZ) ++trainStill;
      lastCamera = cam;
      lastMove = move;
      lastTrainZ = body->position().z;
    }
    EXPECT_LE(worstChange, 0.10f) << "per-frame movement from " << least << " to " << most;
    EXPECT_NEAR(least, train->config.maxSpeed * dt, train->config.maxSpeed * dt * 0.02);
    EXPECT_LT(cabDrift, 1e-3f) << "the cab moved about the player as drawn";
    // Underneath, the simulation still steps at 50 Hz: the judder the picture no longer shows.
    EXPECT_GT(trainStill, 0);
    ASSERT_TRUE(train->controll());
    ASSERT_GE(train->currentSpeed, train->config.maxSpeed);
  }

  const nlohmann::json drawn = t.engine().DumpState()["render"]["camera"];
  const Vector3 cam = DrawnCamera();
  EXPECT_NEAR(drawn["position"][2].get<float>(), cam.z, 1e-2f);
  EXPECT_GT(drawn["forward"][2].get<float>(), 0.9f);  // seated, facing down the line
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
