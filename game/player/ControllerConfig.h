#pragma once
#include "engine/input/Input.h"

namespace game {

// Tuning of the first-person controller: key bindings, field of view, stamina, look
// sensitivity, movement forces and the ground check, and the desktop/touch switch. Defaults
// are the constructor's; the authored values come from content/config/controller.json.
struct ControllerConfig {
  engine::KeyCode sprintKey = engine::KeyCode::LeftShift;  // hold to run (desktop)
  engine::KeyCode itemInteract = engine::KeyCode::E;       // grab / put / use
  engine::KeyCode dropPickItemInventoryKey = engine::KeyCode::Q;  // inventory take / drop
  engine::KeyCode stashBagKey = engine::KeyCode::G;        // bag stash
  engine::KeyCode freezeItemOnTrainKey = engine::KeyCode::Z;  // pin / unpin on the train
  engine::KeyCode reloadGun = engine::KeyCode::R;          // reload
  float defaultFOV = 60.0f;           // [degrees] [Limit: 1..179] field of view when not running
  float sprintFOV = 75.0f;            // [degrees] [Limit: 1..179] field of view when running
  float staminaConsuption = 1.0f;     // [units/s] [Limit: >= 0] drain while running
  float staminaRecovery = 2.0f;       // [units/s] [Limit: >= 0] base regeneration
  float minStaminaDelay = 0.5f;       // [s] [Limit: >= 0] regeneration delay after a run that ends full
  float maxStaminaDelay = 1.5f;       // [s] [Limit: >= 0] regeneration delay after a run that ends empty
  // [degrees per pixel] [Limit: >= 0] look sensitivity at start: a mouse or a finger turns
  // the view by a fixed angle per pixel moved, whatever the frame rate; a 1920-pixel sweep
  // turns 180 degrees.
  float defaultSens = 180.0f / 1920.0f;
  // [degrees per second at full tilt] [Limit: >= 0] a game controller's look stick is a
  // rate: it turns by this much per second of frame time.
  float stickLookSpeed = 180.0f;
  float airSpeedLimit = 3.0f;         // [m/s] [Limit: >= 0] horizontal speed cap, ground and air
  float speed = 10.0f;                // [Limit: >= 0] movement force factor
  float jumpForce = 6.6f;             // [N s] [Limit: >= 0] upward impulse of a jump
  float groundDrag = 18.0f;           // [Limit: >= 0] linear drag while grounded (0 otherwise)
  float sprintSpeedMultiplier = 1.5f; // [Limit: >= 0] factor on force and speed cap while running
  float groundCheckRadius = 0.2f;     // [m] [Limit: >= 0] radius of the ground-check sphere
  float airSpeedMultiplier = 0.1f;    // [Limit: >= 0] factor on the force while not grounded
  float groundedCooldown = 0.15f;     // [s] [Limit: >= 0] ground check suspended after a jump
  bool isPC = true;                   // desktop mode when true, touch mode when false
};

}  // namespace game
