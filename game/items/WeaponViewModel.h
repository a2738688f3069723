#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Item;

// The first-person motion of a weapon held at the hand anchor: its model (a child of the
// item) swings, kicks back and dips for a reload as the weapon's animator drives the outputs
// "swing", "recoil" and "reload" from its "Attack" and "Reload" triggers; at rest in the
// hand it sways a little with the player's steps. Out of the hand the model sits still.
// Hooks: LateUpdate. Reads the item's inentoryHandHold.
class WeaponViewModel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> model;   // the child that moves
  engine::Ref<engine::Animator> animator;
  engine::Ref<Item> item;
  engine::Vector3 rest{0.0f};  // the model's local position at rest
  // At full output: the swing's turn (degrees about the model's x, y, z), the recoil's kick
  // back (m) and turn up (degrees), the reload's dip (m) and roll (degrees).
  engine::Vector3 swingDegrees{70.0f, -25.0f, 0.0f};
  float recoilBack = 0.08f;
  float recoilDegrees = 14.0f;
  float reloadDip = 0.12f;
  float reloadDegrees = 40.0f;

  void LateUpdate() override;

  // The model's local pose for the three outputs (0 to 1 each).
  void Pose(float swing, float recoil, float reload, engine::Vector3& position, engine::Quaternion& rotation) const;
};

// Adds the states and transitions a weapon's animator needs for the outputs above: "Attack"
// swings (melee) or kicks (guns) for `attackSeconds`, "Reload" dips for `reloadSeconds`.
void BuildWeaponAnimator(engine::Animator& animator, bool melee, float attackSeconds, float reloadSeconds);

}  // namespace game
