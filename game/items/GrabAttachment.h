#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RigidBody;
}

namespace game {

// Puts a grab joint's attachment point at its place in front of the camera once the joint
// has been built. The physics world builds a joint at its first step and ties the two
// bodies in the pose they have then; the attachment point therefore starts on the item and
// moves ahead of the camera one step later, so the joint's springs pull the item there.
// It also keeps the held body awake: a body resting long enough falls asleep, and a sleeping
// body does not answer a joint whose other end is moved by the camera.
// Hooks: FixedUpdate (waits one physics step, then places the point; wakes the body).
class GrabAttachment : public engine::Behaviour {
 public:
  engine::Vector3 localPosition{0.0f};      // relative to the camera
  bool setRotation = false;
  engine::Quaternion localRotation{1, 0, 0, 0};  // relative to the camera, when setRotation
  engine::Ref<engine::RigidBody> body;            // the held item's

  bool placed() const { return _placed; }
  void FixedUpdate() override;

 private:
  bool _stepped = false;
  bool _placed = false;
};

}  // namespace game
