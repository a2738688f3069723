/*
 * Both accessors go through the collider on demand, so it must still exist when they run.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidBody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
