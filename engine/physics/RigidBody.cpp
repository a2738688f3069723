/*
 * Forwards a body's calls to the physics world while it is registered there, and otherwise answers
 * from its own fields or its transform. PhysicsWorld::Add gives a dynamic body the held velocities
 * and Remove saves the current ones, so motion survives a disable and enable. `_world` alone
 * decides which source is used.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Interpolation.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody::~RigidBody() {
  if (_world) _world->Remove(*this);
}

void RigidBody::OnEnable() {
  if (PhysicsModule* m = PhysicsModule::instance()) m->world().Add(*this);
  Interpolation::Track(*transform(), &interpolation);
}

void RigidBody::OnDisable() {
  if (_world) _world->Remove(*this);
  Interpolation::Untrack(*transform());
}

Vector3 RigidBody::velocity() const { return _world ? _world->Velocity(*this) : _velocity; }
void RigidBody::SetVelocity(const Vector3& v) {
  if (_world) _world->SetVelocity(*this, v);
  else _velocity = v;
}
Vector3 RigidBody::angularVelocity() const { return _world ? _world->AngularVelocity(*this) : _angularVelocity; }
void RigidBody::SetAngularVelocity(const Vector3& w) {
  if (_world) _world->SetAngularVelocity(*this, w);
  else _angularVelocity = w;
}

void RigidBody::AddForce(const Vector3& f, ForceMode mode) {
  if (isKinematic) return;
  // Outside a world only the instant modes count: an impulse of 30 N s on 10 kg adds 3 m/s. Force
  // and Acceleration have no step to act over.
  if (_world) {
    _world->AddForce(*this, f, mode);
  } else if (mode == ForceMode::Impulse && mass > 0.0f) {
    _velocity += f / mass;
  } else if (mode == ForceMode::VelocityChange) {
    _velocity += f;
  }
}

void RigidBody::AddTorque(const Vector3& t, ForceMode mode) {
  if (isKinematic || !_world) return;
  _world->AddTorque(*this, t, mode);
}

Vector3 RigidBody::position() const {
  // In a world this is Bullet's pose, so a transform moved by code shows here only once the next
  // Step has synced it.
  if (!_world) return transform()->position();
  Vector3 p;
  Quaternion q;
  _world->Pose(*this, p, q);
  return p;
}

Quaternion RigidBody::rotation() const {
  if (!_world) return transform()->rotation();
  Vector3 p;
  Quaternion q;
  _world->Pose(*this, p, q);
  return q;
}

bool RigidBody::IsSleeping() const { return _world && _world->IsSleeping(*this); }
void RigidBody::WakeUp() {
  if (_world) _world->WakeUp(*this);
}

}  // namespace engine
