// Drawing between physics steps: a carrier moved in FixedUpdate (as the train is) is drawn
// evenly at any frame rate, what rides it is drawn with it, moves made outside the physics
// tick show at once, and the simulated poses the game sees are left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/WorldLabel.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Moves its object along +z in the physics tick, like the train.
struct Carrier : Behaviour {
  float speed = 10.0f;  // [units/s]
  void FixedUpdate() override {
    transform()->SetPosition(transform()->position() + Vector3(0, 0, speed * Time::fixedDeltaTime));
  }
};

// Turns its object a little every frame, like the mouse look.
struct Looker : Behaviour {
  float degreesPerFrame = 0.7f;
  float yaw = 0.0f;
  void Update() override {
    yaw += degreesPerFrame;
    transform()->SetLocalEulerAngles(Vector3(0, yaw, 0));
  }
};

struct InterpolationTest : ::testing::Test {
  testing_support::TestEngine t;
  RenderModule* render = t.engine().GetModule<RenderModule>();
  GameObject* carrier = nullptr;
  RigidBody* carrierBody = nullptr;

  InterpolationTest() {
    carrier = GameObject::Create("Carrier");
    carrierBody = carrier->AddComponent<RigidBody>();
    carrierBody->isKinematic = true;
    carrierBody->useGravity = false;
    carrierBody->interpolation = true;
    carrier->AddComponent<Carrier>();
  }
  ~InterpolationTest() override { Interpolation::enabled = true; }
  float Z() const { return carrier->transform()->position().z; }
  Vector3 DrawnCamera() const {
    Pose p;
    EXPECT_TRUE(render->lastCamera(p));
    return p.position;
  }
};

// A rider in the carrier (a seated player): a kinematic body with interpolation of its own,
// put back on its seat every frame, and a camera on it that turns every frame.
struct Rider {
  GameObject* body;
  Camera* camera;
  Transform* seat;
};
Rider Seat(GameObject* carrier) {
  Transform* seat = GameObject::Create("Seat", carrier->transform())->transform();
  seat->SetLocalPosition(Vector3(0.8f, 2.1f, -4.4f));
  GameObject* player = GameObject::Create("Player", carrier->transform());
  auto* b = player->AddComponent<RigidBody>();
  b->isKinematic = true;
  b->interpolation = true;
  player->transform()->SetPosition(seat->position());
  GameObject* cam = GameObject::Create("cam", player->transform());
  cam->tag = "MainCamera";
  cam->transform()->SetLocalPosition(Vector3(0, 1.6f, 0));
  cam->AddComponent<Looker>();
  return {player, cam->AddComponent<Camera>(), seat};
}

struct Rate {
  double fps;
  bool judders;  // some frames run no physics step, so the simulated pose stands still
};

TEST_F(InterpolationTest, DrawnMotionIsEvenAtAnyFrameRateAndRidersAreDrawnWithTheCarrier) {
  const Rider rider = Seat(carrier);
  for (const Rate rate : {Rate{60, true}, Rate{75, true}, Rate{144, true}, Rate{30, false}}) {
    SCOPED_TRACE(::testing::Message() << rate.fps << " fps");
    const double dt = 1.0 / rate.fps;
    const float expected = carrier->GetComponent<Carrier>()->speed * static_cast<float>(dt);
    t.Frames(3, dt);  // the frame rate has changed: settle
    Vector3 lastDrawn = DrawnCamera();
    float lastSimulated = Z();
    int stillFrames = 0;
    for (int i = 0; i < 300; ++i) {
      // The seat holds the rider every frame, from outside the physics tick.
      rider.body->transform()->SetPosition(rider.seat->position());
      t.Frames(1, dt);
      const Vector3 drawn = DrawnCamera();
      ASSERT_NEAR(drawn.z - lastDrawn.z, expected, expected * 2e-3f) << "frame " << i;
      // Rock steady in the carrier: the camera is drawn exactly with the carrier.
      const Vector3 inCarrier = drawn - Interpolation::DrawnPosition(*carrier->transform());
      ASSERT_NEAR(glm::length(inCarrier - Vector3(0.8f, 3.7f, -4.4f)), 0.0f, 1e-4f) << "frame " << i;
      // The camera's own turn shows at once, frame by frame.
      ASSERT_NEAR(std::abs(glm::dot(Interpolation::DrawnRotation(*rider.camera->transform()),
                                    rider.camera->transform()->rotation())), 1.0f, 1e-5f);
      if (Z() == lastSimulated) ++stillFrames;
      lastDrawn = drawn;
      lastSimulated = Z();
    }
    // The game still sees the simulated steps: the judder is what is not drawn.
    EXPECT_EQ(stillFrames > 0, rate.judders);
    const float steps = static_cast<float>(std::llround(Time::fixedTimeAsDouble / Time::fixedDeltaTime));
    EXPECT_NEAR(Z(), steps * 10.0f * Time::fixedDeltaTime, 1e-2f) << "the carrier's transform was written";
  }
}

TEST_F(InterpolationTest, MovesOutsideThePhysicsTickAreDrawnAtOnceWithoutStreaking) {
  GameObject* cam = GameObject::Create("cam", carrier->transform());
  cam->AddComponent<Camera>();
  const double dt = 1.0 / 144.0;
  const float perFrame = 10.0f * static_cast<float>(dt);
  t.Frames(20, dt);
  for (const float to : {500.0f, -80.0f}) {
    SCOPED_TRACE(to);
    carrier->transform()->SetPosition(Vector3(0, 0, to));  // a teleport, between frames
    // Drawn from the new place on: the first frame at most one step on (the motion before
    // the jump is forgotten), then evenly.
    t.Frames(1, dt);
    float last = DrawnCamera().z;
    ASSERT_GE(last, to - 1e-3f);
    ASSERT_LE(last, to + 10.0f * Time::fixedDeltaTime + 1e-3f);
    for (int i = 1; i < 40; ++i) {
      t.Frames(1, dt);
      const float z = DrawnCamera().z;
      ASSERT_NEAR(z - last, perFrame, perFrame * 0.01f) << "frame " << i;
      last = z;
    }
    EXPECT_NEAR(last, to + 40 * perFrame, 0.25f);
  }
  // A teleport from Update, after the frame's step: drawn there in the same frame.
  struct Jumper : Behaviour {
    void Update() override {
      if (Time::frameCount % 10 == 0) transform()->SetPosition(Vector3(0, 0, 2000.0f + static_cast<float>(Time::frameCount)));
    }
  };
  carrier->AddComponent<Jumper>();
  while (Time::frameCount % 10 != 9) t.Frames(1, dt);
  t.Frames(1, dt);
  EXPECT_FLOAT_EQ(DrawnCamera().z, Z());
}

TEST_F(InterpolationTest, WithoutTheFlagABodyIsDrawnWithWhatCarriesIt) {
  const double dt = 1.0 / 144.0;
  GameObject* box = GameObject::Create("Box", carrier->transform());
  box->transform()->SetLocalPosition(Vector3(0, 1, 0));
  auto* boxBody = box->AddComponent<RigidBody>();
  boxBody->isKinematic = true;
  t.Frames(10, dt);
  for (int i = 0; i < 30; ++i) {
    t.Frames(1, dt);
    // Not smoothed itself, but it rides the smoothed carrier.
    ASSERT_NEAR(glm::length(Interpolation::DrawnPosition(*box->transform()) -
                            Interpolation::DrawnPosition(*carrier->transform()) - Vector3(0, 1, 0)),
                0.0f, 1e-4f);
  }
  // The carrier's flag off: both are drawn where they are simulated, from the next frame.
  carrierBody->interpolation = false;
  for (int i = 0; i < 30; ++i) {
    t.Frames(1, dt);
    ASSERT_EQ(Interpolation::DrawnPosition(*carrier->transform()), carrier->transform()->position());
    ASSERT_EQ(Interpolation::DrawnPosition(*box->transform()), box->transform()->position());
  }
  // And on again at once.
  carrierBody->interpolation = true;
  t.Frames(3, dt);
  Interpolation::SetAlpha(0.5f);
  EXPECT_LT(Interpolation::DrawnPosition(*carrier->transform()).z, Z() - 0.05f);
  // The global switch draws every simulated pose as it is.
  Interpolation::enabled = false;
  EXPECT_EQ(Interpolation::DrawnPosition(*carrier->transform()), carrier->transform()->position());
  EXPECT_EQ(Interpolation::DrawnMatrix(*box->transform()), box->transform()->localToWorldMatrix());
}

TEST_F(InterpolationTest, ASceneLoadForgetsEveryHistory) {
  SceneManager::RegisterScene("InterpolationEmpty", [] { GameObject::Create("scenery"); });
  DontDestroyOnLoad(carrier);
  t.Frames(10, 1.0 / 144.0);
  Interpolation::SetAlpha(0.5f);
  ASSERT_NE(Interpolation::DrawnPosition(*carrier->transform()), carrier->transform()->position());
  ASSERT_TRUE(t.engine().LoadSceneNow("InterpolationEmpty"));
  EXPECT_EQ(Interpolation::DrawnPosition(*carrier->transform()), carrier->transform()->position());
}

TEST_F(InterpolationTest, LabelsAndTheDumpFollowTheDrawnCamera) {
  Screen::width = 1280;
  Screen::height = 720;
  GameObject* cam = GameObject::Create("cam", carrier->transform());
  cam->tag = "MainCamera";
  cam->transform()->SetLocalPosition(Vector3(0, 2, 0));
  cam->AddComponent<Camera>();
  GameObject* post = GameObject::Create("Mile Post");
  post->transform()->SetPosition(Vector3(6, 2, 60));
  auto* label = post->AddComponent<ui::WorldLabel>();
  label->text = "60";
  const double dt = 1.0 / 60.0;
  t.Frames(5, dt);
  float lastX = label->ScreenPoint()->x;
  for (int i = 0; i < 120; ++i) {
    t.Frames(1, dt);
    // The post slides out toward the right edge on every frame, never stopping on one.
    const float x = label->ScreenPoint()->x;
    ASSERT_GT(x - lastX, 0.01f) << "frame " << i;
    lastX = x;
  }
  const nlohmann::json dump = t.engine().DumpState()["render"]["camera"];
  const Vector3 drawn = DrawnCamera();
  EXPECT_NEAR(dump["position"][2].get<float>(), drawn.z, 1e-3f);
  EXPECT_LT(drawn.z, cam->transform()->position().z);  // one step behind the simulation
  EXPECT_NEAR(dump["forward"][2].get<float>(), 1.0f, 1e-5f);
}

}  // namespace
