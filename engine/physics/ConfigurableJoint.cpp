/*
 * Adds the joint to the physics world when enabled and takes it out through `_world` when disabled
 * or destroyed.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
  if (_world) _world->Remove(*this);
}

void ConfigurableJoint::OnEnable() {
  if (PhysicsModule* m = PhysicsModule::instance()) m->world().Add(*this);
}

void ConfigurableJoint::OnDisable() {
  if (_world) _world->Remove(*this);
}

}  // namespace engine
