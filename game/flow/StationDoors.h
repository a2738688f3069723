#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace game {

// The station's two door leaves, swung about their hinges by the doors' animator: its
// "open" output (0 shut, 1 open) turns each leaf outward by up to openAngle degrees. The
// leaves carry their colliders, so the way through is blocked until they have swung.
// Hooks: LateUpdate (after the animator has advanced this frame).
class StationDoors : public engine::Behaviour {
 public:
  // --- authored ---
  engine::Ref<engine::Animator> doorsAnim;
  engine::Ref<engine::GameObject> leftLeaf;   // closed at yaw 0, hinge at its outer edge
  engine::Ref<engine::GameObject> rightLeaf;  // closed at yaw 180 (mirrored)
  float openAngle = 90.0f;                    // [deg] [Limit: 0..180] fully open swing

  void LateUpdate() override;
};

}  // namespace game
