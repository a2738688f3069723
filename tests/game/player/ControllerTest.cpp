// The movement controller and the camera effects on flat ground, with the real player
// template and the design's default tuning.
#include "game/core/GameLayers.h"
#include "game/player/Controller.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/player/CameraControllerPanel.h"
#include "game/player/CameraEffector.h"
#include "tests/game/player/PlayerFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;
using game::Controller;

struct ControllerTest : testing_support::PlayerFixture {
  void SetUp() override {
    PlayerFixture::SetUp();
    Build(Vector3(0.0f), false);
  }
  float Fov() const { return c->cam->gameObject()->GetComponent<engine::Camera>()->fieldOfView; }
  // The cap applies before each physics step, whose force and drag then act on the capped
  // velocity: walking reads about 4.2 after a step, running about 6.3.
  static constexpr float kWalkAfterStep = 4.5f, kRunAfterStep = 5.5f;
  bool BarShown() const { return c->staminaProgressBar->activeSelf(); }
};

TEST_F(ControllerTest, StartsGroundedWithTheConfigsWorkingValuesAndTheCursorLocked) {
  EXPECT_TRUE(c->grounded);
  EXPECT_EQ(c->sens, 180.0f / 1920.0f);  // degrees per pixel
  EXPECT_EQ(c->airSpeedLimit, 3.0f);
  EXPECT_EQ(c->jumpForce, 6.6f);
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::visible);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(Controller::instance, c);
  EXPECT_EQ(c->gameObject()->name, "Player");
  EXPECT_EQ(c->gameObject()->tag, "Player");
  EXPECT_EQ(c->gameObject()->layer, static_cast<int>(game::Layer::Player));
}

TEST_F(ControllerTest, ReleasingSprintKeepsARunGoingUntilMovementStops) {
  Key(KeyCode::W, true);
  Key(KeyCode::LeftShift, true);
  t.Seconds(1.0);
  ASSERT_TRUE(c->fastRun);
  EXPECT_TRUE(c->fastRunReady);
  EXPECT_TRUE(BarShown());
  EXPECT_GT(HorizontalSpeed(), kRunAfterStep);  // capped at 3 x 1.5 while running
  EXPECT_NEAR(Fov(), 75.0f, 0.01f);
  const float stamina = c->currentStamina;
  EXPECT_NEAR(stamina, 10.0f - 1.0f, 0.1f);

  Key(KeyCode::LeftShift, false);
  t.Seconds(0.5);
  EXPECT_FALSE(c->fastRunReady);  // only the request is cleared
  EXPECT_TRUE(c->fastRun);
  EXPECT_GT(HorizontalSpeed(), kRunAfterStep);
  EXPECT_LT(c->currentStamina, stamina - 0.4f);
  EXPECT_NEAR(Fov(), 75.0f, 0.01f);

  Key(KeyCode::W, false);
  t.Frames(2);
  EXPECT_FALSE(c->fastRun);
  EXPECT_FALSE(c->addStamina);  // regeneration waits for the delay
  t.Seconds(0.4);
  EXPECT_NEAR(Fov(), 60.0f, 0.01f);
}

TEST_F(ControllerTest, ARunDoesNotStartInTheAirOrWithoutStamina) {
  struct Case { const char* name; bool inAir; float stamina; };
  for (Case k : {Case{"in the air", true, 10.0f}, Case{"at 0 stamina", false, 0.0f}}) {
    Teleport(Vector3(0.0f, k.inAir ? 20.0f : 0.0f, 0.0f));
    c->currentStamina = k.stamina;
    t.Frames(2);
    c->SprintActivate();
    Key(KeyCode::W, true);
    t.Frames(10);
    EXPECT_EQ(c->grounded, !k.inAir) << k.name;
    EXPECT_TRUE(c->fastRunReady) << k.name;  // the request stands ...
    EXPECT_FALSE(c->fastRun) << k.name;      // ... but no run starts
    EXPECT_LT(HorizontalSpeed(), kWalkAfterStep) << k.name;
    Key(KeyCode::W, false);
    c->fastRunReady = false;
    t.Frames(2);
  }
}

TEST_F(ControllerTest, DiagonalAndSmallStickInputMoveAsFastAsStraight) {
  struct Case { const char* name; std::vector<KeyCode> keys; engine::Vector2 stick; };
  const std::vector<Case> cases = {
      {"W", {KeyCode::W}, {0, 0}},
      {"W+D", {KeyCode::W, KeyCode::D}, {0, 0}},
      {"stick 0.2 diagonal", {}, {0.14f, 0.14f}},
      {"stick 0.15 forward", {}, {0.0f, 0.15f}},
  };
  float straight = -1.0f;
  for (const Case& k : cases) {
    Teleport(Vector3(0.0f));
    t.Frames(5);
    const Vector3 start = pos();
    for (KeyCode key : k.keys) Key(key, true);
    engine::Input::FeedLeftStick(k.stick);
    t.Seconds(1.0);
    const Vector3 d = pos() - start;
    const float dist = std::sqrt(d.x * d.x + d.z * d.z);
    EXPECT_GT(HorizontalSpeed(), 3.0f) << k.name;
    EXPECT_LT(HorizontalSpeed(), kWalkAfterStep) << k.name;
    if (straight < 0.0f) straight = dist;
    EXPECT_NEAR(dist, straight, 0.05f) << k.name;
    for (KeyCode key : k.keys) Key(key, false);
    engine::Input::FeedLeftStick({0, 0});
    t.Frames(2);
  }
  EXPECT_GT(straight, 3.0f);
}

TEST_F(ControllerTest, WithoutInputTheBodySlidesToRestAndFrictionIsRestored) {
  Key(KeyCode::W, true);
  t.Frames(20);
  EXPECT_NEAR(c->physicMaterial->dynamicFriction, 0.01f, 1e-6f);
  Key(KeyCode::W, false);
  // A shove well above the cap is cut back to it at once.
  body()->SetVelocity(Vector3(0.0f, 0.0f, 20.0f));
  t.Frames(1);
  EXPECT_LT(HorizontalSpeed(), kWalkAfterStep);
  EXPECT_NEAR(c->physicMaterial->dynamicFriction, 0.5f, 1e-6f);
  t.Seconds(0.5);
  EXPECT_LT(HorizontalSpeed(), 0.05f);
}

TEST_F(ControllerTest, PitchStopsAtStraightUpAndDownWhileYawGrowsWithoutBound) {
  keys->mouse = {0.0f, 1500.0f};  // far up: 1500 px is about 140 degrees
  t.Frames(1);
  EXPECT_EQ(c->xRotation, -90.0f);
  EXPECT_NEAR(c->cam->forward().y, 1.0f, 1e-4f);  // looking straight up
  keys->mouse = {0.0f, -3000.0f};
  t.Frames(1);
  EXPECT_EQ(c->xRotation, 90.0f);
  for (int i = 0; i < 3; ++i) {
    keys->mouse = {1920.0f, 0.0f};  // half a turn each
    t.Frames(1);
  }
  EXPECT_NEAR(c->yRotation, 3 * 180.0f, 0.01f);
  // The body turns with the yaw, the pivot alone with the pitch.
  const Vector3 f = c->transform()->forward();
  const float yaw = c->yRotation * engine::Mathf::Deg2Rad;
  EXPECT_NEAR(f.x, std::sin(yaw), 1e-3f);
  EXPECT_NEAR(f.z, std::cos(yaw), 1e-3f);
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

TEST_F(ControllerTest, EmptyStaminaEndsTheRunAndRegeneratesAfterTheLongDelay) {
  c->currentStamina = 0.5f;
  Key(KeyCode::W, true);
  Key(KeyCode::LeftShift, true);
  t.Seconds(0.3);
  EXPECT_TRUE(c->fastRun);
  int frames = 0;
  while (c->fastRun && frames++ < 120) t.Frames(1);
  EXPECT_EQ(c->currentStamina, 0.0f);
  EXPECT_FALSE(c->fastRun);
  EXPECT_FALSE(c->fastRunReady);
  EXPECT_FALSE(c->addStamina);
  EXPECT_EQ(c->staminaProgress->fillAmount, 0.0f);
  // Still walking with the key held: no new run at 0 stamina, no regeneration for 1.5 s.
  t.Seconds(1.45);
  EXPECT_EQ(c->currentStamina, 0.0f);
  EXPECT_FALSE(c->fastRun);
  t.Seconds(0.1);
  EXPECT_TRUE(c->addStamina);
  EXPECT_GT(c->currentStamina, 0.0f);
  EXPECT_LT(c->currentStamina, 0.15f);  // about 2 units per second from empty
  EXPECT_TRUE(BarShown());
  t.Seconds(3.0);  // the rate climbs towards 12 units per second as it fills
  EXPECT_EQ(c->currentStamina, 10.0f);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(c->staminaProgress->fillAmount, 1.0f);
}

// Away from the empty end: a run that stops with 8 units left waits 1.5 - 0.8 = 0.7 s, and
// half a reserve regenerates at 2 x (5 x 0.5 + 1) = 7 units per second.
TEST_F(ControllerTest, TheRegenerationDelayAndRateFollowTheReserve) {
  c->currentStamina = 8.5f;
  Key(KeyCode::W, true);
  Key(KeyCode::LeftShift, true);
  t.Seconds(0.5);
  ASSERT_TRUE(c->fastRun);
  Key(KeyCode::W, false);
  Key(KeyCode::LeftShift, false);
  t.Frames(2);
  ASSERT_FALSE(c->fastRun);
  const float left = c->currentStamina;
  ASSERT_NEAR(left, 8.0f, 0.1f);
  const double delay = 1.5 - left / 10.0;
  t.Seconds(delay - 0.06);
  EXPECT_FALSE(c->addStamina) << "still waiting";
  t.Seconds(0.1);
  EXPECT_TRUE(c->addStamina) << "the delay is over";

  c->currentStamina = 5.0f;
  t.Frames(1);
  EXPECT_NEAR(c->currentStamina, 5.0f + 2.0f * (1.0f / 60.0f) * (5.0f * 0.5f + 1.0f), 1e-4f);
}

TEST_F(ControllerTest, JumpAttemptsAlwaysRaiseOnTryJumpAndJumpOnlyFromTheGround) {
  int attempts = 0;
  Controller::onTryJump.Add(this, [&attempts] { ++attempts; });
  Key(KeyCode::Space, true);
  t.Frames(2);
  Key(KeyCode::Space, false);
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(c->groundedChangeLock);
  EXPECT_FALSE(c->grounded);
  EXPECT_GT(body()->velocity().y, 5.0f);
  t.Seconds(0.2);  // past the 0.15 s lock, high in the air
  EXPECT_FALSE(c->groundedChangeLock);
  EXPECT_FALSE(c->grounded);
  const float vy = body()->velocity().y;
  c->TryJump();
  EXPECT_EQ(attempts, 2);
  t.Frames(1);
  EXPECT_LT(body()->velocity().y, vy);  // no second impulse in the air
  t.Seconds(2.0);
  EXPECT_TRUE(c->grounded);
  EXPECT_NEAR(pos().y, 0.0f, 0.05f);

  c->Freeze(true);
  t.Frames(2);
  c->TryJump();
  t.Frames(2);
  EXPECT_EQ(attempts, 3);
  EXPECT_TRUE(body()->isKinematic);
  EXPECT_FALSE(body()->useGravity);
  EXPECT_NEAR(body()->velocity().y, 0.0f, 1e-4f);
  // Frozen: no movement from the keys either.
  Key(KeyCode::W, true);
  t.Seconds(0.5);
  EXPECT_NEAR(pos().z, 0.0f, 1e-3f);
  c->Freeze(false);
  t.Seconds(0.5);
  EXPECT_GT(pos().z, 0.5f);
  Controller::onTryJump.RemoveAll(this);
}

TEST_F(ControllerTest, TheRunBlendWidensTheViewOverAboutAThirdOfASecond) {
  Key(KeyCode::W, true);
  t.Frames(1);
  c->SetActiveSprint(true);
  t.Seconds(0.15);
  EXPECT_GT(Fov(), 62.0f);
  EXPECT_LT(Fov(), 73.0f);
  t.Seconds(0.2);
  EXPECT_NEAR(Fov(), 75.0f, 0.01f);
  Key(KeyCode::W, false);  // the run ends when movement stops
  t.Seconds(0.35);
  EXPECT_FALSE(c->fastRun);
  EXPECT_NEAR(Fov(), 60.0f, 0.01f);
}

TEST_F(ControllerTest, ABlendOutsideZeroToOneGivesExactlyTheEndFieldsOfView) {
  // An effector whose blend is set by hand: no animator on its object.
  engine::GameObject* g = engine::GameObject::Create("Spare Camera");
  auto* cam = g->AddComponent<engine::Camera>();
  auto* fx = g->AddComponent<game::CameraEffector>();
  for (auto [t_, fov] : {std::pair{1.7f, 75.0f}, std::pair{-0.4f, 60.0f}, std::pair{0.5f, 67.5f}}) {
    fx->cameraFovT = t_;
    t.Frames(1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, fov) << t_;
  }
}

TEST_F(ControllerTest, AGameControllerDrivesTheSameActions) {
  using engine::Gamepad;
  using engine::GamepadAxis;
  using engine::GamepadButton;
  keys->actions.push_back([] {
    Gamepad::FeedAxis(GamepadAxis::LeftY, 0.6f);        // walk ...
    Gamepad::FeedButton(GamepadButton::LeftStick, true);  // ... and click the stick to run
    Gamepad::FeedAxis(GamepadAxis::RightX, 1.0f);        // turning right
  });
  t.Seconds(0.5);
  EXPECT_TRUE(c->fastRun);
  EXPECT_GT(c->yRotation, 10.0f);
  EXPECT_GT(HorizontalSpeed(), kRunAfterStep);
  keys->actions.push_back([] {
    Gamepad::FeedButton(GamepadButton::LeftStick, false);
    Gamepad::FeedAxis(GamepadAxis::RightX, 0.0f);
    Gamepad::FeedButton(GamepadButton::South, true);  // jump
  });
  t.Frames(2);
  EXPECT_FALSE(c->grounded);
  EXPECT_GT(body()->velocity().y, 3.0f);
  keys->actions.push_back([] { Gamepad::Release(); });
  t.Frames(1);
}

// A mouse's motion is a distance already covered in the frame: the same hand movement turns
// the view by the same angle at any frame rate. A look stick is a rate: a second at full
// tilt turns by stickLookSpeed whatever the frame rate.
TEST_F(ControllerTest, LookTurnsByAFixedAnglePerPixelAndTheStickByARateAtAnyFrameRate) {
  using engine::Gamepad;
  using engine::GamepadAxis;
  const float deg = 180.0f / 1920.0f;
  for (double dt : {1.0 / 20.0, 1.0 / 60.0, 1.0 / 144.0}) {
    SCOPED_TRACE(dt);
    c->xRotation = c->yRotation = 0.0f;
    for (engine::Vector2 m : {engine::Vector2(60.0f, 0.0f), engine::Vector2(0.0f), engine::Vector2(-200.0f, 120.0f),
                              engine::Vector2(640.0f, -40.0f)}) {
      keys->mouse = m;
      t.Frames(1, dt);
    }
    EXPECT_NEAR(c->yRotation, 500.0f * deg, 1e-3f);
    EXPECT_NEAR(c->xRotation, -80.0f * deg, 1e-3f);  // mouse up looks up (pitch goes negative)

    c->yRotation = 0.0f;
    keys->actions.push_back([] { Gamepad::FeedAxis(GamepadAxis::RightX, 1.0f); });
    t.Seconds(1.0, dt);
    keys->actions.push_back([] { Gamepad::FeedAxis(GamepadAxis::RightX, 0.0f); });
    t.Frames(1, dt);
    EXPECT_NEAR(c->yRotation, 180.0f, 180.0f * static_cast<float>(dt) + 0.1f);  // one frame's give
  }
  // A paused game does not turn.
  engine::Time::timeScale = 0.0f;
  const float yaw = c->yRotation;
  keys->mouse = {300.0f, 0.0f};
  t.Frames(1);
  EXPECT_EQ(c->yRotation, yaw);
  engine::Time::timeScale = 1.0f;
}

// The mouse turns the view only while the pointer is locked: a free pointer is on its way
// to a window's buttons, and the frame that locks it again (the click on Close or Resume)
// still carries the last of that travel.
TEST_F(ControllerTest, TheMouseLooksOnlyWithTheLockedPointer) {
  const float yaw = c->yRotation;
  c->UnlockCursor();
  keys->mouse = {300.0f, 0.0f};
  t.Frames(1);
  EXPECT_EQ(c->yRotation, yaw);
  c->LockCursor();
  keys->mouse = {300.0f, 0.0f};  // the frame of the closing click
  t.Frames(1);
  EXPECT_EQ(c->yRotation, yaw);
  keys->mouse = {300.0f, 0.0f};
  t.Frames(1);
  EXPECT_NEAR(c->yRotation, yaw + 300.0f * c->sens, 1e-3f);
}

TEST_F(ControllerTest, TeleportLookAndTurnScriptCommands) {
  const auto f = [](int k) { return "frame " + std::to_string(engine::Time::frameCount + k) + " "; };
  t.engine().AddModule(engine::ScriptedInput::FromText(
      f(1) + "teleport 5 1 -3\n" + f(1) + "turn -120 30\n" +
      f(3) + "look 15 0 7\n" +      // ahead and to the right, below the eye
      f(5) + "look 5 500 -3\n"));   // straight overhead
  t.Frames(1);
  EXPECT_NEAR(pos().x, 5.0f, 0.1f);
  EXPECT_NEAR(pos().z, -3.0f, 0.1f);
  EXPECT_EQ(c->xRotation, -90.0f);  // pitch limited like mouse look
  EXPECT_EQ(c->yRotation, 30.0f);
  t.Frames(3);
  // The camera's forward axis points at the target, whatever the eye height (the body has
  // settled a little since).
  const Vector3 eye = c->cam->position();
  const Vector3 want = glm::normalize(Vector3(15.0f, 0.0f, 7.0f) - eye);
  const Vector3 got = c->cam->forward();
  EXPECT_NEAR(got.x, want.x, 5e-3f);
  EXPECT_NEAR(got.y, want.y, 5e-3f);
  EXPECT_NEAR(got.z, want.z, 5e-3f);
  EXPECT_NEAR(c->yRotation, 45.0f, 0.5f);
  t.Frames(2);
  EXPECT_EQ(c->xRotation, -90.0f);
}

// --- the touch-look panel, fed pointer events the way the interface routes them ---
struct TouchLook : testing_support::PlayerFixture {
  game::CameraControllerPanel* panel = nullptr;
  void SetUp() override {
    PlayerFixture::SetUp();
    Build(Vector3(0.0f), false, /*isPC=*/false);
    panel = game::CameraControllerPanel::instance();
  }
  engine::ui::PointerEventData At(int id, float x, float y, engine::GameObject* hit) const {
    engine::ui::PointerEventData e;
    e.pointerId = id;
    e.position = {x, y};
    e.currentRaycast = hit;
    return e;
  }
};

TEST_F(TouchLook, ADragTurnsTheViewAndOnlyTheLastDragOfAFrameCounts) {
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->gameObject()->activeSelf());  // shown in touch mode
  panel->OnPointerDown(At(3, 500, 500, panel->gameObject()));
  EXPECT_TRUE(c->mobileCam);
  panel->OnDrag(At(7, 900, 900, panel->gameObject()));  // another finger: ignored
  panel->OnDrag(At(3, 520, 500, panel->gameObject()));
  panel->OnDrag(At(3, 530, 500, panel->gameObject()));  // replaces: +10, not +30
  const float yaw = c->yRotation;
  t.Frames(1);
  EXPECT_NEAR(c->yRotation - yaw, 10.0f * 180.0f / 1920.0f, 1e-4f);  // degrees per pixel
  EXPECT_EQ(panel->GetTouchDeltaPosition(), engine::Vector2(0.0f));  // taken by the controller
  panel->OnPointerUp(At(9, 0, 0, nullptr));  // any finger ends it
  EXPECT_FALSE(c->mobileCam);
  EXPECT_TRUE(engine::Log::Contains("yRotation (touch up): "));
}

TEST_F(TouchLook, AFingerOnAControlAboveThePanelDoesNotLook) {
  engine::GameObject* button = c->jumpButton->gameObject();
  panel->OnPointerDown(At(1, 1700, 200, button));
  EXPECT_FALSE(c->mobileCam);
  EXPECT_FALSE(panel->isPressed());
}

TEST_F(TouchLook, InDesktopModeThePanelNeverReportsOrTouchesTheController) {
  c->config.isPC = true;
  panel->OnPointerDown(At(1, 500, 500, panel->gameObject()));
  panel->OnDrag(At(1, 600, 500, panel->gameObject()));
  EXPECT_FALSE(c->mobileCam);
  EXPECT_EQ(panel->GetTouchDeltaPosition(), engine::Vector2(0.0f));
}

}  // namespace

namespace {
// A touch player runs with the on-screen run button: a tap requests a run, as the sprint key
// does, and the run starts once the stick moves the player.
TEST_F(TouchLook, TheRunButtonRequestsARun) {
  ASSERT_NE(c->sprintButton.Get(), nullptr);
  EXPECT_TRUE(c->sprintButton->gameObject()->activeSelf()) << "shown in touch mode";
  EXPECT_FALSE(c->fastRunReady);
  ASSERT_TRUE(c->sprintButton->Click());
  EXPECT_TRUE(c->fastRunReady);
  engine::ui::PointerEventData e;
  e.pointerId = 2;
  const engine::ui::Rect r = c->joystick->screenRect();
  e.position = r.center() + engine::Vector2(0.0f, r.size.y * 0.5f);  // the stick pushed up
  e.currentRaycast = c->joystick->gameObject();
  c->joystick->OnPointerDown(e);
  c->joystick->OnDrag(e);
  t.Frames(10);
  EXPECT_TRUE(c->fastRun);
}
}  // namespace
