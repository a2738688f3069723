#include "game/player/Controller.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/KeyField.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/player/CameraControllerPanel.h"
#include "game/player/CameraEffector.h"
#include "game/train/Train.h"

namespace game {
using engine::Input;
using engine::KeyCode;
using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

namespace {
nlohmann::json Vec(const Vector3& v) { return {v.x, v.y, v.z}; }

// The shortest text that reads back as the same float ("12.5", "0", "-90").
std::string FloatText(float v) {
  // The shortest form of any float fits in 32 characters, so the conversion cannot run out of
  // room.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

void Controller::Awake() {
  instance = this;
  engine::StateDump::Register("controller", [this](nlohmann::json& j) {
    j = {{"grounded", grounded},       {"fastRun", fastRun},         {"fastRunReady", fastRunReady},
         {"currentStamina", currentStamina}, {"xRotation", xRotation}, {"yRotation", yRotation},
         {"sens", sens},               {"moving", moving},           {"isPC", config.isPC},
         {"position", Vec(transform()->position())}, {"config", engine::WriteRecord(config)}};
  });
}

void Controller::RegisterScriptCommands() {
  using engine::ScriptArg;
  // Far beyond the line's 30 km, still well inside what floats and the physics handle.
  const ScriptArg coordinate = ScriptArg::Number(-1e6, 1e6);
  engine::ScriptedInput::RegisterCommand("teleport", {coordinate, coordinate, coordinate}, [](const engine::ScriptArgs& a) {
    Controller* c = instance;
    if (!c) return engine::Log::Warning("teleport: there is no player in this scene");
    c->transform()->SetPosition(Vector3(a.Number(0), a.Number(1), a.Number(2)));
    if (auto* b = c->body()) b->SetVelocity(Vector3(0.0f));
  });
  // look X Y Z: aim the view at a world point.
  engine::ScriptedInput::RegisterCommand("look", {coordinate, coordinate, coordinate}, [](const engine::ScriptArgs& a) {
    Controller* c = instance;
    if (!c) return engine::Log::Warning("look: there is no player in this scene");
    c->LookAt(Vector3(a.Number(0), a.Number(1), a.Number(2)));
  });
  // turn PITCH YAW: set the view's angles in degrees.
  const ScriptArg angle = ScriptArg::Number(-36000, 36000);
  engine::ScriptedInput::RegisterCommand("turn", {angle, angle}, [](const engine::ScriptArgs& a) {
    Controller* c = instance;
    if (!c) return engine::Log::Warning("turn: there is no player in this scene");
    c->xRotation = Clamp(a.Number(0), -90.0f, 90.0f);
    c->yRotation = a.Number(1);
    c->ApplyLook();
  });
}

void Controller::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  engine::StateDump::Unregister("controller");
}

void Controller::LookAt(const Vector3& point) {
  const Vector3 from = cam ? cam->position() : transform()->position();
  const Vector3 d = point - from;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;
  // Pitch is about +x: positive looks down. Yaw 0 faces +z.
  xRotation = Clamp(-std::atan2(d.y, flat) * engine::Mathf::Rad2Deg, -90.0f, 90.0f);
  if (flat >= 1e-6f) yRotation = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
  ApplyLook();
}

void Controller::OnEnable() {
  if (jumpButton) jumpButton->onClick.Add(this, &Controller::TryJump);
  if (sprintButton) sprintButton->onClick.Add(this, &Controller::SprintActivate);
}

void Controller::OnDisable() {
  if (jumpButton) jumpButton->onClick.Remove(this, &Controller::TryJump);
  if (sprintButton) sprintButton->onClick.Remove(this, &Controller::SprintActivate);
}

void Controller::Start() {
  _body = GetComponent<engine::RigidBody>();
  LockCursor();
  sens = config.defaultSens;
  airSpeedLimit = config.airSpeedLimit;
  speed = config.speed;
  jumpForce = config.jumpForce;
  groundDrag = config.groundDrag;
  sprintSpeedMultiplier = config.sprintSpeedMultiplier;
  groundCheckRadius = config.groundCheckRadius;
  airSpeedMultiplier = config.airSpeedMultiplier;
  if (staminaProgressBar) staminaProgressBar->SetActive(false);
}

void Controller::Update() {
  Look();
  // Comes before the ground check, so a jump uses the previous check's result, and the lock it
  // sets keeps this frame's check from grounding the player again.
  if (Input::GetKeyDown(KeyCode::Space)) TryJump();
  GroundCheck();
  if (Input::GetKeyDown(config.sprintKey))
    SprintActivate();
  else if (Input::GetKeyUp(config.sprintKey))
    fastRunReady = false;  // a run under way goes on until input stops or stamina runs out
  Stamina();
  onUpdateComplete.Raise();
}

void Controller::Look() {
  // Motion made while the pointer was free (over a window) moved the pointer, not the view;
  // the frame that locks it again still holds the last of it (the click on Close or
  // Resume), so that frame's motion is dropped too.
  const bool locked = engine::Cursor::lockState == engine::CursorLockMode::Locked;
  const bool mouseLooks = locked && _pointerWasLocked;
  _pointerWasLocked = locked;
  if (!mouseControll) return;
  const float dt = Time::deltaTime;
  // A paused game (time scale 0) does not turn: the pointer is free over the pause window.
  if (dt <= 0.0f) return;
  float x = 0.0f, y = 0.0f;
  // A mouse's motion and a finger's drag are distances already covered this frame: they turn
  // by `sens` degrees per pixel and are never scaled by the frame time, or the same hand
  // movement would turn further at a low frame rate. A stick is a rate and is scaled by it.
  if (config.isPC) {
    const float mx = mouseLooks ? Input::GetAxisRaw("Mouse X") : 0.0f;
    const float my = mouseLooks ? Input::GetAxisRaw("Mouse Y") : 0.0f;
    x = mx * sens + Input::GetAxisRaw("Look X") * config.stickLookSpeed * dt;
    y = my * sens + Input::GetAxisRaw("Look Y") * config.stickLookSpeed * dt;
  } else if (mobileCam) {
    Vector2 d(0.0f);
    if (auto* panel = CameraControllerPanel::instance()) d = panel->GetTouchDeltaPosition();
    x = d.x * sens;
    y = d.y * sens;
  }
  xRotation = Clamp(xRotation - y, -90.0f, 90.0f);
  yRotation += x;
  ApplyLook();
}

void Controller::ApplyLook() {
  // Pitch goes to the camera pivot alone and yaw to the body, so looking up or down does not tilt
  // the walking direction, which is taken from the body.
  if (cam) cam->SetLocalEulerAngles(Vector3(xRotation, 0.0f, 0.0f));
  if (playerMain) playerMain->SetEulerAngles(Vector3(0.0f, yRotation, 0.0f));
}

void Controller::GroundCheck() {
  if (groundedChangeLock || !groundCheckerPoint) return;
  // Trigger volumes (the train's zones) are not ground, whatever their layer.
  grounded = engine::Physics::CheckSphere(groundCheckerPoint->position(), groundCheckRadius, entityConfig.groundMask,
                                          engine::QueryTriggerInteraction::Ignore);
  // Drag brakes the player on the ground but would also slow jumps and falls, so it is zero in the
  // air.
  if (auto* b = body()) b->drag = grounded ? groundDrag : 0.0f;
}

void Controller::TryJump() {
  onTryJump.Raise();
  if (!grounded || !jumping) return;
  grounded = false;
  if (auto* b = body()) {
    // Cleared before the impulse because the ground check, which normally does it, is about to be
    // suspended.
    b->drag = 0.0f;
    b->AddForce(Vector3(0.0f, jumpForce, 0.0f), engine::ForceMode::Impulse);
  }
  // Just after take-off the check sphere can still touch the ground; without the lock that would
  // restore the drag and allow a second jump in mid-air.
  groundedChangeLock = true;
  StartRoutine(GroundedCooldown());
}

engine::Routine Controller::GroundedCooldown() {
  co_await engine::WaitSeconds(config.groundedCooldown);
  groundedChangeLock = false;
}

void Controller::SprintActivate() {
  if (Train::instance && Train::instance->controll()) return;
  fastRunReady = true;
}

void Controller::SetActiveSprint(bool active) {
  fastRun = active;
  // Stopping also clears the request, so the next physics tick does not start the run again; a new
  // one needs another SprintActivate.
  fastRunReady = active;
  if (camEffector) camEffector->RunFovActive(active);
}

void Controller::Stamina() {
  const float dt = Time::deltaTime;
  if (fastRun) {
    currentStamina -= config.staminaConsuption * dt;
    if (currentStamina <= 0.0f) {
      currentStamina = 0.0f;
      SetActiveSprint(false);
      OnSprintStop();
    }
  } else if (currentStamina >= maxStamina) {
    return;
  } else if (addStamina) {
    // Regeneration speeds up as the reserve fills (the bracket uses the value before).
    currentStamina += config.staminaRecovery * dt * (currentStamina * 0.5f + 1.0f);
    if (currentStamina >= maxStamina) {
      currentStamina = maxStamina;
      if (staminaProgressBar) staminaProgressBar->SetActive(false);
    }
  }
  if (staminaProgress) staminaProgress->SetFillAmount(currentStamina / maxStamina);
}

void Controller::OnSprintStop() {
  addStamina = false;
  // An older countdown still waiting would otherwise allow regeneration before the new delay is
  // over.
  if (currentStaminaTimer.IsRunning()) StopRoutine(currentStaminaTimer);
  // Interpolates from the longest delay at an empty reserve to the shortest at a full one: with
  // the defaults, 5 of 10 left gives 1.5 - 1.0 * 0.5 = 1 s.
  const float delay = config.maxStaminaDelay +
                      (config.minStaminaDelay - config.maxStaminaDelay) * Clamp01(currentStamina / maxStamina);
  currentStaminaTimer = StartRoutine(StaminaDelay(delay));
}

engine::Routine Controller::StaminaDelay(float seconds) {
  co_await engine::WaitSeconds(seconds);
  addStamina = true;
}

void Controller::FixedUpdate() {
  if (!moving) return;
  engine::RigidBody* b = body();
  if (!b) return;

  float h, v;
  if (config.isPC) {
    h = Input::GetAxisRaw("Horizontal");
    v = Input::GetAxisRaw("Vertical");
  } else {
    h = joystick ? joystick->Horizontal() : 0.0f;
    v = joystick ? joystick->Vertical() : 0.0f;
    if (h == 0.0f && v == 0.0f) {  // a game controller's stick stands in for the joystick
      h = Input::GetAxisRaw("Horizontal");
      v = Input::GetAxisRaw("Vertical");
    }
  }

  AudioManager* audio = AudioManager::Instance;
  if (h != 0.0f || v != 0.0f) {
    bool running = false;
    // Ground and stamina are needed to start a run, but leaving the ground does not end it:
    // fastRun stays set through a jump.
    if (fastRunReady && grounded && currentStamina > 0.0f) {
      SetActiveSprint(true);
      if (staminaProgressBar) staminaProgressBar->SetActive(true);
      running = true;
    }
    if (audio) audio->PlayPlayerWalk(running);
    // Low friction lets the force slide the capsule along; the higher value set without input
    // helps it stay put.
    if (physicMaterial) physicMaterial->dynamicFriction = 0.01f;
  } else {
    if (physicMaterial) physicMaterial->dynamicFriction = 0.5f;
    // Only a run under way starts the recovery delay; stopping from a walk leaves the stamina
    // timer alone.
    if (fastRun) {
      OnSprintStop();
      SetActiveSprint(false);
    }
    if (audio) audio->StopPlayerWalk();
  }

  const engine::Transform* t = playerMain ? playerMain : transform();
  Vector3 dir = v * t->forward() + h * t->right();
  // Dividing by the length keeps diagonal input (1, 1) from pushing 1.41 times as hard, and the
  // threshold avoids dividing by zero without input.
  const float len = glm::length(dir);
  dir = len > 0.00001f ? dir / len : Vector3(0.0f);  // any deflection gives full force

  // With the defaults the final force is 100 walking, 150 running, 10 in the air and 15 in the air
  // during a run.
  float f = speed;
  if (!grounded) f *= airSpeedMultiplier;
  if (fastRun) f *= sprintSpeedMultiplier;
  b->AddForce(dir * f * 10.0f, engine::ForceMode::Force);

  // The test uses the unmultiplied limit: while running any speed above it becomes L.
  const Vector3 vel = b->velocity();
  // Vertical speed is left out, so the cap does not touch jumps and falls. Walking at (2.4, 3.2)
  // is a speed of 4, which a limit of 3 scales to (1.8, 2.4).
  const float hs = std::sqrt(vel.x * vel.x + vel.z * vel.z);
  if (hs > airSpeedLimit) {
    const float L = airSpeedLimit * (fastRun ? sprintSpeedMultiplier : 1.0f);
    b->SetVelocity(Vector3(vel.x / hs * L, vel.y, vel.z / hs * L));
  }
}

void Controller::Freeze(bool freeze) {
  engine::RigidBody* b = body();
  // Covers a freeze that comes before Start has stored the body; the flags below change even if
  // there is none.
  if (!b) b = GetComponent<engine::RigidBody>();
  moving = jumping = !freeze;
  if (!b) return;
  b->isKinematic = freeze;
  b->useGravity = !freeze;
  // Also on release: the seat moved the kinematic body with the train, and that motion
  // must not become a slide across the cab once the body is simulated again.
  b->SetVelocity(Vector3(0.0f));
  b->SetAngularVelocity(Vector3(0.0f));
}

void Controller::LockCursor() {
  if (!config.isPC) return;
  engine::Cursor::lockState = engine::CursorLockMode::Locked;
  engine::Cursor::visible = false;
}

void Controller::UnlockCursor() {
  if (!config.isPC) return;
  engine::Cursor::lockState = engine::CursorLockMode::None;
  engine::Cursor::visible = true;
}

void Controller::TouchDown() {
  mobileCam = true;
  engine::Log::Info("touch down");
}

void Controller::TouchUp() {
  mobileCam = false;
  engine::Log::Info("touch up");
  engine::Log::Info("yRotation (touch up): " + FloatText(yRotation));
}

}  // namespace game
