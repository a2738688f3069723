#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(RigidBody&) {}
void PhysicsWorld::Remove(RigidBody&) {}
void PhysicsWorld::Add(ConfigurableJoint&) {}
void PhysicsWorld::Remove(ConfigurableJoint&) {}
Vector3 PhysicsWorld::Velocity(const RigidBody&) const { return {}; }
void PhysicsWorld::SetVelocity(RigidBody&, const Vector3&) {}
Vector3 PhysicsWorld::AngularVelocity(const RigidBody&) const { return {}; }
void PhysicsWorld::SetAngularVelocity(RigidBody&, const Vector3&) {}
void PhysicsWorld::AddForce(RigidBody&, const Vector3&, ForceMode) {}
void PhysicsWorld::AddTorque(RigidBody&, const Vector3&, ForceMode) {}
void PhysicsWorld::Pose(const RigidBody& b, Vector3& p, Quaternion& q) const {
  p = b.transform()->position();
  q = b.transform()->rotation();
}
bool PhysicsWorld::IsSleeping(const RigidBody&) const { return false; }
void PhysicsWorld::WakeUp(RigidBody&) {}
void PhysicsWorld::Step(float) {}
void PhysicsWorld::ResetPairs() {}
bool PhysicsWorld::Raycast(const Vector3&, const Vector3&, float, LayerMask, bool, RaycastHit*) { return false; }
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3&, const Vector3&, float, LayerMask, bool) { return {}; }
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3&, float, LayerMask, bool, bool) { return {}; }
std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3&, float, const Vector3&, float, LayerMask, bool) {
  return {};
}
void PhysicsWorld::SetGravity(const Vector3&) {}
Vector3 PhysicsWorld::gravity() const { return {}; }
size_t PhysicsWorld::bodyCount() const { return 0; }
size_t PhysicsWorld::colliderCount() const { return 0; }
size_t PhysicsWorld::triggerCount() const { return 0; }
size_t PhysicsWorld::touchingCount() const { return 0; }
void* PhysicsWorld::nativeWorld() { return nullptr; }

}  // namespace engine
