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
// A wall, a floor or the ground between the camera and that place pulls the point back to
// `clearance` short of it, every step: the springs would otherwise drag the item into (and
// through) whatever the player looks at from close by. A clearance a little under the
// item's own half size lets it rest against the surface (so it touches the train and can
// be pinned) without pressing into it.
// Hooks: FixedUpdate (waits one physics step, then places the point; wakes the body).
class GrabAttachment : public engine::Behaviour {
 public:
  // [m] [Limit: >= 0] how far short of a solid surface on the aim line the point stays
  float clearance = 0.3f;
  // [m] the point never comes closer to the camera than this
  static constexpr float minDistance = 0.35f;

  engine::Vector3 localPosition{0.0f};      // relative to the camera; the point's place with nothing in the way
  bool setRotation = false;
  engine::Quaternion localRotation{1, 0, 0, 0};  // relative to the camera, when setRotation
  engine::Ref<engine::RigidBody> body;            // the held item's

  bool placed() const { return _placed; }
  void FixedUpdate() override;
  // localPosition, pulled back along the line from the camera when a solid surface (static
  // world, buildings, the train) lies within it plus clearance.
  engine::Vector3 ClearPosition() const;

 private:
  bool _stepped = false;
  bool _placed = false;
};

}  // namespace game
