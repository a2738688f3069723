// The driver's seat, the train's zones and the contact marks, with the real player, the real
// train template and real items.
#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/GameLayers.h"
#include "engine/ui/WorldLabel.h"
#include "game/items/Item.h"
#include "game/train/TrainMeter.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/player/PlayerFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;

struct TrainControls : testing_support::PlayerFixture {
  // Beside the cab's right-hand doorway, on the ground.
  void SetUp() override {
    PlayerFixture::SetUp();
    Build(Vector3(3.6f, 0.0f, -4.7f), true);
  }
  Vector3 Seat() const { return train->playerPoint->position(); }
  // A spot on the cab floor away from the seat, and the ground outside.
  Vector3 CabFloor() const { return train->transform()->TransformPoint({-0.6f, 1.75f, -4.0f}); }
  void Sit() {
    Teleport(Seat());
    t.Frames(2);
    ASSERT_TRUE(train->controll());
  }
  void Press(KeyCode k) {
    Key(k, true);
    t.Frames(1);
    Key(k, false);
    t.Frames(1);
  }
  engine::GameObject* Spawn(const char* name, const Vector3& at) {
    return engine::Instantiate(engine::Templates::Find(name), at, engine::Quaternion(1, 0, 0, 0));
  }
};

TEST_F(TrainControls, SeatStandSwallowedSeatDownAndSeatAgain) {
  // Walking into the control zone seats the player, frozen at the seat, looking ahead.
  c->yRotation = 70.0f;
  c->xRotation = 30.0f;
  Sit();
  EXPECT_FALSE(c->moving);
  EXPECT_TRUE(body()->isKinematic);
  EXPECT_TRUE(train->playerOnTrain);  // inside the fixed zone: carried by the train
  EXPECT_EQ(c->transform()->parent(), train->transform());
  t.Frames(3);
  EXPECT_NEAR(glm::length(pos() - Seat()), 0.0f, 1e-4f);
  const Vector3 view = c->cam->forward();
  EXPECT_NEAR(view.z, 1.0f, 1e-4f);

  // Space stands the player up: the same press raises onTryJump first.
  Press(KeyCode::Space);
  EXPECT_FALSE(train->controll());
  EXPECT_TRUE(train->ignoreSeatDown);
  EXPECT_TRUE(c->moving);
  EXPECT_FALSE(body()->isKinematic);
  t.Seconds(1.0);
  EXPECT_FALSE(train->controll());  // standing on the seat, still inside the zone

  // Out and back in: the first entry is swallowed, the next one seats.
  Teleport(CabFloor());
  t.Frames(5);
  Teleport(Seat());
  t.Frames(5);
  EXPECT_FALSE(train->controll());
  EXPECT_FALSE(train->ignoreSeatDown);
  Teleport(CabFloor());
  t.Frames(5);
  Teleport(Seat());
  t.Frames(5);
  EXPECT_TRUE(train->controll());
}

TEST_F(TrainControls, SeatedKeysDriveTheTrainAndSprintIsRefused) {
  Sit();
  c->SprintActivate();
  EXPECT_FALSE(c->fastRunReady);
  Key(KeyCode::W, true);
  t.Seconds(2.0);
  EXPECT_TRUE(train->inputGas);
  EXPECT_GT(train->currentSpeed, 0.9f);  // at least 0.5 units/s² from standstill
  // Held at the seat as the train moves.
  EXPECT_GT(train->transform()->position().z, 0.5f);
  EXPECT_NEAR(glm::length(pos() - Seat()), 0.0f, 1e-3f);
  Key(KeyCode::W, false);
  // Throttle and brake together for a second at half speed (where the throttle gives its
  // full 1 unit/s²): both act, and there is no coasting. Brake alone would lose 1.96,
  // throttle alone gain 1, both with coasting lose 0.96.
  train->currentSpeed = 5.0f;
  Key(KeyCode::W, true);
  Key(KeyCode::S, true);
  t.Seconds(1.0);
  EXPECT_TRUE(train->inputGas);
  EXPECT_NEAR(train->currentSpeed, 5.0f + 1.0f - 0.965f, 0.02f);
  Key(KeyCode::W, false);
  Key(KeyCode::S, false);
}

TEST_F(TrainControls, StandingUpWithTheThrottleHeldLetsTheTrainCoastToAStop) {
  Sit();
  Key(KeyCode::W, true);
  t.Seconds(4.0);
  ASSERT_TRUE(train->inputGas);
  Press(KeyCode::Space);  // W still held
  ASSERT_FALSE(train->controll());
  EXPECT_FALSE(train->inputGas);
  EXPECT_TRUE(train->playerOnTrain);
  const float v0 = train->currentSpeed;
  ASSERT_GT(v0, 2.0f);
  t.Seconds(1.0);
  EXPECT_NEAR(v0 - train->currentSpeed, 0.994f, 0.05f);  // the on-board coasting rate
  t.Seconds(v0);
  EXPECT_EQ(train->currentSpeed, 0.0f);
  Key(KeyCode::W, false);
}

TEST_F(TrainControls, SeatedWithAnEmptyTankTheThrottleIsDeadButTheBrakeWorks) {
  Sit();
  train->currentFuel = 0.0f;
  train->currentSpeed = 5.0f;
  Key(KeyCode::W, true);
  t.Seconds(1.0);
  EXPECT_FALSE(train->inputGas);
  // It coasts at the on-board rate, 0.994 units/s per second.
  EXPECT_NEAR(train->currentSpeed, 5.0f - 0.994f, 0.05f);
  Key(KeyCode::W, false);
  Key(KeyCode::S, true);
  const float before = train->currentSpeed;
  t.Seconds(1.0);
  EXPECT_NEAR(before - train->currentSpeed, 0.994f + 0.965f, 0.05f);
  Key(KeyCode::S, false);

  // Touch mode: the stick up is dead too (it coasts, as above), the stick down brakes.
  c->config.isPC = false;
  auto stick = [&](float up) {
    engine::ui::PointerEventData e;
    e.pointerId = 4;
    const engine::ui::Rect r = c->joystick->screenRect();
    e.position = r.center() + engine::Vector2(0.0f, r.size.y * 0.5f * up);  // pushed to its rim
    e.currentRaycast = c->joystick->gameObject();
    c->joystick->OnPointerDown(e);
    c->joystick->OnDrag(e);
  };
  for (float up : {1.0f, -1.0f}) {
    SCOPED_TRACE(up);
    stick(up);
    ASSERT_NEAR(c->joystick->Vertical(), up, 0.05f);
    train->currentSpeed = 5.0f;
    t.Seconds(1.0);
    EXPECT_FALSE(train->inputGas);
    EXPECT_NEAR(5.0f - train->currentSpeed, up > 0.0f ? 0.994f : 0.994f + 0.965f, 0.05f);
    engine::ui::PointerEventData lift;
    lift.pointerId = 4;
    c->joystick->OnPointerUp(lift);
  }
}

TEST_F(TrainControls, SteppingOffAMovingTrainDetachesTheBodyAndTheTrainBrakesHarder) {
  Sit();
  Key(KeyCode::W, true);
  t.Seconds(6.0);
  Key(KeyCode::W, false);
  ASSERT_GT(train->currentSpeed, 3.0f);
  Press(KeyCode::Space);
  ASSERT_FALSE(train->controll());
  // Out through the right-hand doorway: the player looks ahead, so that is to the right.
  Key(KeyCode::D, true);
  for (int i = 0; i < 120 && train->playerOnTrain; ++i) t.Frames(1);
  Key(KeyCode::D, false);
  EXPECT_FALSE(train->playerOnTrain);
  EXPECT_FALSE(train->inputGas);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  const float v0 = train->currentSpeed;
  t.Seconds(0.5);
  EXPECT_NEAR(v0 - train->currentSpeed, 2.0f * 0.5f, 0.06f);  // fastBrake
  t.Seconds(3.0);
  EXPECT_EQ(train->currentSpeed, 0.0f);
  EXPECT_NEAR(pos().y, 0.0f, 0.1f);  // on the ground beside the line
}

TEST_F(TrainControls, CoalInTheFireboxRefuelsAndFinishesTheTutorialOtherItemsStay) {
  engine::GameObject::Create("Tutorial")->AddComponent<game::Tutorial>();
  // A tutorial starts at its first task on its first frame; the step is set after that.
  t.Frames(1);
  engine::KeyValueStore::SetInt("TutorialState", static_cast<int>(game::Tutorial::TutorialStep::GrabCoal));
  train->currentFuel = 50.0f;
  const Vector3 firebox = train->transform()->TransformPoint({0.0f, 2.3f, -2.8f});
  engine::GameObject* gold = Spawn("Gold Bar", firebox);
  engine::GameObject* coal = Spawn("Coal", firebox + Vector3(0, 0.3f, 0));
  const float value = coal->GetComponent<game::Item>()->fuelValue;
  ASSERT_GT(value, 0.0f);
  engine::Ref<engine::GameObject> coalRef = coal, goldRef = gold;
  t.Frames(5);
  EXPECT_FALSE(coalRef);
  EXPECT_TRUE(goldRef);
  EXPECT_NEAR(train->currentFuel, std::min(50.0f + value, 100.0f), 0.05f);
  EXPECT_EQ(game::Tutorial::TutorialState(), game::Tutorial::TutorialStep::End);
}

// The cab's collision follows what is drawn: open from the back up to the firebox door and
// the front wall above it, a floor that holds, and coal dropped in front of the door goes in.
TEST_F(TrainControls, TheCabIsOpenUpToTheFireboxDoorAndCoalDroppedThereGoesIn) {
  const engine::LayerMask solid = engine::LayerMask::Of(game::Layer::Train);
  struct Case { float aboveFloor, solidAt; const char* what; };
  // Along the line, from the cab's open back; the cab floor's top is at y 1.72.
  for (Case k : {Case{0.3f, -2.95f, "the firebox door"}, Case{0.8f, -2.95f, "the firebox door"},
                 Case{1.2f, -2.4f, "the front wall"}, Case{2.2f, -2.4f, "the front wall"}}) {
    SCOPED_TRACE(k.what);
    engine::RaycastHit hit;
    const Vector3 from = train->transform()->TransformPoint({0.0f, 1.72f + k.aboveFloor, -5.0f});
    ASSERT_TRUE(engine::Physics::Raycast(from, {0, 0, 1}, hit, 5.0f, solid, engine::QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.z, k.solidAt, 0.02f);
  }
  engine::RaycastHit floor;
  ASSERT_TRUE(engine::Physics::Raycast(train->transform()->TransformPoint({0.0f, 3.0f, -3.8f}), {0, -1, 0}, floor, 5.0f,
                                       solid, engine::QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(floor.point.y, 1.72f, 0.01f);

  train->currentFuel = 50.0f;
  engine::Ref<engine::GameObject> coal = Spawn("Coal", train->transform()->TransformPoint({0.2f, 2.4f, -3.35f}));
  t.Frames(30);
  EXPECT_FALSE(coal) << "coal dropped 0.4 m before the door falls into the fire";
  EXPECT_GT(train->currentFuel, 50.0f);
}

// The dashboard's labels read from the seat, and are hidden from outside: the cab's wall
// stands between the camera and them.
TEST_F(TrainControls, DashboardLabelsShowFromTheSeatButNotThroughTheCabWall) {
  auto labels = [&] {
    return std::vector<engine::ui::WorldLabel*>{train->speedMeter->meterText.Get(), train->fuelMeter->meterText.Get(),
                                                train->mileageText.Get(), train->timeText.Get()};
  };
  Sit();
  t.Frames(2);
  for (engine::ui::WorldLabel* l : labels()) {
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->ScreenPoint()) << l->gameObject()->name << " from the seat";
  }
  Press(KeyCode::Space);
  // On the ground beside the cab, within the labels' reach, looking at the dashboard.
  Teleport(train->transform()->TransformPoint({2.0f, 0.0f, -2.8f}));
  t.Frames(20);
  c->LookAt(train->speedMeter->meterText->anchor());
  t.Frames(2);
  int nearEnough = 0;
  for (engine::ui::WorldLabel* l : labels()) {
    if (glm::distance(c->cam->position(), l->anchor()) >= l->maxDistance) continue;
    ++nearEnough;  // near enough to be drawn but for the wall
    EXPECT_FALSE(l->ScreenPoint()) << l->gameObject()->name << " through the wall";
  }
  EXPECT_GE(nearEnough, 2);
}

TEST_F(TrainControls, ItemsTouchingTheTrainAreMarkedAndUnmarked) {
  engine::GameObject* crate = Spawn("Crate", CabFloor() + Vector3(0, 0.6f, 0));
  auto* item = crate->GetComponent<game::Item>();
  t.Seconds(1.0);
  EXPECT_TRUE(item->trainCollision);
  EXPECT_TRUE(engine::Log::Contains("enter: " + crate->name));
  crate->transform()->SetPosition(Vector3(20.0f, 3.0f, 0.0f));
  t.Frames(5);
  EXPECT_FALSE(item->trainCollision);
  EXPECT_TRUE(engine::Log::Contains("exit: " + crate->name));
}

}  // namespace
