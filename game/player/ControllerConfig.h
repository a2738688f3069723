#pragma once
#include "engine/input/Input.h"

namespace engine {
template <class R>
struct FieldTable;
}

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
  float defaultFOV = 60.0f;           // field of view when not running
  float sprintFOV = 75.0f;            // field of view when running
  float seatedFOV = 65.0f;            // field of view seated at the train's controls
  float staminaConsuption = 1.0f;     // drain while running
  float staminaRecovery = 2.0f;       // base regeneration
  float minStaminaDelay = 0.5f;       // regeneration delay after a run that ends full
  float maxStaminaDelay = 1.5f;       // regeneration delay after a run that ends empty
  // Look sensitivity at start, in degrees per pixel: a mouse or a finger turns
  // the view by a fixed angle per pixel moved, whatever the frame rate; a 1920-pixel sweep
  // turns 180 degrees.
  float defaultSens = 180.0f / 1920.0f;
  // A game controller's look stick is a rate, in degrees per second at full tilt: it turns
  // by this much per second of frame time.
  float stickLookSpeed = 180.0f;
  float airSpeedLimit = 3.0f;         // horizontal speed cap, ground and air
  float speed = 10.0f;                // movement force factor
  float jumpForce = 6.6f;             // upward impulse of a jump
  float groundDrag = 18.0f;           // linear drag while grounded (0 otherwise)
  float sprintSpeedMultiplier = 1.5f; // factor on force and speed cap while running
  float groundCheckRadius = 0.2f;     // radius of the ground-check sphere
  float airSpeedMultiplier = 0.1f;    // factor on the force while not grounded
  float groundedCooldown = 0.15f;     // ground check suspended after a jump
  bool isPC = true;                   // desktop mode when true, touch mode when false

  static const engine::FieldTable<ControllerConfig>& Fields();  // units and limits: ControllerConfig.cpp
};

}  // namespace game
