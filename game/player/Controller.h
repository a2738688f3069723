#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/player/ControllerConfig.h"
#include "game/player/EntityConfig.h"

namespace game {

class CameraEffector;

// The first-person controller: turns the view from the mouse or a touch drag, walks and runs
// the player's body from the keys or the on-screen joystick, caps its horizontal speed,
// keeps the stamina reserve for running, checks for ground, jumps, and can be frozen while
// the player sits in the driver's seat. Its position is the player's position.
// Hooks: Awake (instance slot), OnEnable/OnDisable (jump button listener), Start (finds the
// body, locks the cursor, copies the working values), Update (look, jump, ground check,
// sprint keys, stamina, then onUpdateComplete), FixedUpdate (movement and speed cap).
// Reads ControllerConfig (content/config/controller.json) and EntityConfig (entity.json).
class Controller : public engine::Behaviour {
 public:
  // First in every frame: the world generator and the train see this frame's position.
  static constexpr int executionOrder = -100;
  static inline Controller* instance = nullptr;
  // Raised at the end of every per-frame tick (the grabber and the inventory slots step).
  static inline engine::Event<> onUpdateComplete;
  // Raised on every jump attempt, whether or not a jump follows (the train stands the
  // seated player up).
  static inline engine::Event<> onTryJump;
  // The script verbs of headless runs that act on the player: teleport X Y Z (put the body
  // there), look X Y Z (aim the view at a world point) and turn PITCH YAW (set the view's
  // angles). Registered once at start-up, before a script is read; they reach whichever
  // controller is the instance.
  static void RegisterScriptCommands();

  // --- authored references ---
  ControllerConfig config;
  EntityConfig entityConfig;
  // The body's transform (turned about the vertical axis), the camera pivot (a child of the
  // body, pitched about its local x axis) and the point at the feet. All three belong to
  // the player's own tree and live exactly as long as this controller.
  engine::Transform* playerMain = nullptr;
  engine::Transform* cam = nullptr;
  engine::Transform* groundCheckerPoint = nullptr;
  engine::Ref<engine::CapsuleCollider> physicCollider;
  std::shared_ptr<engine::PhysicMaterial> physicMaterial;  // the capsule's friction material
  engine::Ref<CameraEffector> camEffector;
  // The on-screen controls of the HUD (touch mode shows the joystick and the jump button).
  engine::Ref<engine::ui::Joystick> joystick;
  engine::Ref<engine::ui::Button> jumpButton;
  engine::Ref<engine::ui::Button> sprintButton;  // touch mode: a tap requests a run, as the sprint key does
  engine::Ref<engine::ui::Image> staminaProgress;   // filled image, fill = stamina / 10
  engine::Ref<engine::GameObject> staminaProgressBar;  // the object that shows it

  // --- working copies of the config, taken before the first tick ---
  float sens = 0.0f;  // look sensitivity; the pause window reads and writes it
  float airSpeedLimit = 0.0f;
  float speed = 0.0f;
  float jumpForce = 0.0f;
  float groundDrag = 0.0f;
  float sprintSpeedMultiplier = 0.0f;
  float groundCheckRadius = 0.0f;
  float airSpeedMultiplier = 0.0f;

  // --- stamina ---
  static constexpr float maxStamina = 10.0f;
  float currentStamina = 10.0f;
  bool addStamina = false;  // regeneration allowed
  engine::RoutineHandle currentStaminaTimer;

  // --- look, in degrees ---
  float xRotation = 0.0f;  // pitch, kept in -90..90
  float yRotation = 0.0f;  // yaw, accumulated without wrapping

  // --- flags ---
  bool moving = true;       // movement allowed (false while frozen)
  bool jumping = true;      // jumps allowed (false while frozen)
  bool mouseControll = true;  // look input processed
  bool grounded = false;
  bool fastRunReady = false;  // a run is requested
  bool fastRun = false;       // running now
  bool mobileCam = false;     // a touch-look is in progress
  bool groundedChangeLock = false;  // ground check suspended after a jump

  // The player's body (found on the same object before the first tick).
  engine::RigidBody* body() const { return _body.Get(); }

  // True stops all movement and jumps and holds the body still (kinematic, no gravity);
  // false gives them back.
  void Freeze(bool freeze);
  void TryJump();
  // Requests a run (ignored while the train is being driven).
  void SprintActivate();
  void SetActiveSprint(bool active);
  // Desktop mode only: lock and hide the pointer / free and show it.
  void LockCursor();
  void UnlockCursor();
  // Turns the view (yaw of the body, pitch of the camera pivot) toward a world point.
  void LookAt(const engine::Vector3& point);
  // A touch-look starts / ends on the look panel.
  void TouchDown();
  void TouchUp();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Look();
  void ApplyLook();
  void GroundCheck();
  void Stamina();
  void OnSprintStop();
  engine::Routine GroundedCooldown();
  engine::Routine StaminaDelay(float seconds);

  engine::Ref<engine::RigidBody> _body;
  bool _pointerWasLocked = true;  // at the last look step (desktop mode)
};

}  // namespace game
