#pragma once
// A joint with spring drives, on Bullet's six-degree spring constraint. It ties this
// object's RigidBody (or the world, if there is none) to `connectedBody`. The grab joint is
// one: a kinematic attachment point pulls a held item toward itself.
//
// The frames are set when the joint is built (the first physics step with both bodies in
// the world): the anchor is this object's position plus `anchor` in world space (when
// `configuredInWorldSpace`, else in local space), and the connected body keeps the pose it
// had relative to it at that moment (`targetPosition` and `targetRotation` shift that goal).
// Drives pull each linear axis toward the goal with `positionSpring` (N/m) and
// `positionDamper` (N s/m); with `rotationDriveMode` Slerp, `slerpDrive` turns the body
// toward the goal rotation. A Locked angular axis holds it rigidly; Free leaves it to the
// drive. Drive values are read every step. Hooks used: OnEnable / OnDisable.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
struct JointSlot;

struct JointDrive {
  float positionSpring = 0.0f;  // [Units: N/m or N m/rad] [Limit: >= 0]
  float positionDamper = 0.0f;  // [Units: N s/m] [Limit: >= 0]
  // [Limit: > 0] Bullet's springs are not capped; only +infinity (the default) is exact.
  float maximumForce = std::numeric_limits<float>::infinity();
};

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XYAndZ, Slerp };

class ConfigurableJoint : public Component {
 public:
  ~ConfigurableJoint() override;

  Ref<RigidBody> connectedBody;
  bool configuredInWorldSpace = true;
  Vector3 anchor{0.0f};
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  JointDrive xDrive, yDrive, zDrive;
  JointDrive slerpDrive;
  RotationDriveMode rotationDriveMode = RotationDriveMode::Slerp;
  Vector3 targetPosition{0.0f};
  Quaternion targetRotation{1, 0, 0, 0};

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  JointSlot* _slot = nullptr;
};

}  // namespace engine
