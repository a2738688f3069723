/*
 * Keeps one Bullet spring constraint matched to each registered ConfigurableJoint. Add creates a
 * slot and hands it to SyncJoint, which looks up the bodies afresh and then builds, rebuilds or
 * only retunes the constraint. ApplyDrives copies limits and springs from the component, so it
 * needs a built constraint. DropJointsOf and Remove both tear constraints down, but only Remove
 * gives up the slot; a dropped joint is built again by a later SyncJoint.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// ---------------------------------------------------------------- joints

void PhysicsWorld::Impl::DestroyJoint(JointSlot& j) {
  if (j.constraint) {
    // The world holds a plain pointer to the constraint, so it must be taken out before the object
    // is freed.
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoint(JointSlot& j) {
  ConfigurableJoint& cj = *j.joint;
  RigidBody* own = cj.GetComponent<RigidBody>();
  BodySlot* a = own && own->_slot ? own->_slot : nullptr;
  RigidBody* other = cj.connectedBody.Get();
  BodySlot* b = other && other->_slot ? other->_slot : nullptr;
  // A joint connected to its own body is treated as having one side only.
  if (a == b) b = nullptr;
  // With no body registered yet the constraint stays null, so the next SyncJoint tries again.
  if (!a && !b) return;
  Transform* t = cj.transform();
  const Vector3 anchor = cj.configuredInWorldSpace ? t->position() + cj.anchor : t->TransformPoint(cj.anchor);
  // The frame has no rotation, so the joint's axes are the world axes at the moment of building.
  // Both sides get this same frame in their own space, which makes the current pose the zero
  // offset.
  const btTransform frameWorld(btQuaternion::getIdentity(), Bt(anchor));
  if (a && b) {
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *a->rb, *b->rb, a->rb->getWorldTransform().inverse() * frameWorld, b->rb->getWorldTransform().inverse() * frameWorld);
  } else {
    BodySlot* only = a ? a : b;
    // With one body, Bullet fixes the other end in the world at the anchor.
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*only->rb, only->rb->getWorldTransform().inverse() * frameWorld);
  }
  j.a = a;
  j.b = b;
  // The true stops the two linked bodies from colliding with each other.
  world.addConstraint(j.constraint.get(), true);
  ApplyDrives(j);
}

void PhysicsWorld::Impl::ApplyDrives(JointSlot& j) {
  ConfigurableJoint& cj = *j.joint;
  btGeneric6DofSpring2Constraint& c = *j.constraint;
  const float dt = lastDt;
  // The lighter body bounds the linear stiffness so the spring stays stable at this step.
  float lightest = 1e30f;
  for (BodySlot* s : {j.a, j.b})
    if (s && !s->kinematic) lightest = std::min(lightest, std::max(s->body->mass, 1e-4f));
  const ConfigurableJointMotion linear[3] = {cj.xMotion, cj.yMotion, cj.zMotion};
  const JointDrive* drives[3] = {&cj.xDrive, &cj.yDrive, &cj.zDrive};
  for (int i = 0; i < 3; ++i) {
    if (linear[i] == ConfigurableJointMotion::Locked) {
      c.setLimit(i, 0, 0);
    } else {
      // Bullet reads a lower limit above the upper one as a free axis, and equal limits as a
      // locked one.
      c.setLimit(i, 1, -1);
    }
    const JointDrive& d = *drives[i];
    const bool spring = d.positionSpring > 0 || d.positionDamper > 0;
    c.enableSpring(i, spring);
    if (spring) {
      // The cap is mass / dt²: 2 kg at a 0.02 s step allows at most 5000. If neither side is
      // simulated, the mass stays at 1e30 and the cap has no practical effect.
      c.setStiffness(i, std::min(d.positionSpring, lightest / (dt * dt)), false);
      c.setDamping(i, d.positionDamper, false);
      c.setEquilibriumPoint(i, cj.targetPosition[i]);
    }
  }
  const ConfigurableJointMotion angular[3] = {cj.angularXMotion, cj.angularYMotion, cj.angularZMotion};
  const btQuaternion tr = Bt(cj.targetRotation);
  btScalar ez, ey, ex;
  btMatrix3x3(tr).getEulerZYX(ez, ey, ex);
  // getEulerZYX gives the angles in z, y, x order; they are put back in x, y, z to match axes 3 to
  // 5.
  const btScalar eq[3] = {ex, ey, ez};
  for (int i = 0; i < 3; ++i) {
    if (angular[i] == ConfigurableJointMotion::Locked) c.setLimit(3 + i, 0, 0);
    else c.setLimit(3 + i, 1, -1);
    const JointDrive& d = cj.slerpDrive;
    // One drive serves all three angular axes, and a locked axis gets no spring.
    const bool spring = angular[i] != ConfigurableJointMotion::Locked && (d.positionSpring > 0 || d.positionDamper > 0);
    c.enableSpring(3 + i, spring);
    if (spring) {
      // Bullet limits angular stiffness to what the step can carry for light bodies.
      c.setStiffness(3 + i, d.positionSpring, true);
      c.setDamping(3 + i, d.positionDamper, true);
      c.setEquilibriumPoint(3 + i, eq[i]);
    }
  }
}

void PhysicsWorld::Impl::SyncJoint(JointSlot& j) {
  ConfigurableJoint& cj = *j.joint;
  RigidBody* own = cj.GetComponent<RigidBody>();
  BodySlot* a = own && own->_slot ? own->_slot : nullptr;
  RigidBody* other = cj.connectedBody.Get();
  BodySlot* b = other && other->_slot ? other->_slot : nullptr;
  if (a == b) b = nullptr;
  // A constraint cannot change its bodies, so a different pair means building a new one at the
  // current poses.
  if (j.constraint && (a != j.a || b != j.b)) DestroyJoint(j);
  if (!j.constraint) BuildJoint(j);
  else ApplyDrives(j);
  // Between two unsimulated bodies (an item held in the inventory) the joint rests; it
  // keeps its frames for when a body is simulated again.
  if (j.constraint) j.constraint->setEnabled((j.a && !j.a->kinematic) || (j.b && !j.b->kinematic));
}

void PhysicsWorld::Impl::DropJointsOf(const BodySlot* b) {
  for (auto& j : joints)
    if (j->constraint && (j->a == b || j->b == b)) DestroyJoint(*j);
}

// ---------------------------------------------------------------- public face

void PhysicsWorld::Add(ConfigurableJoint& j) {
  if (j._world) return;
  Impl& w = *_impl;
  auto slot = std::make_unique<JointSlot>();
  slot->joint = &j;
  // Taken before the push, so it equals the slot's place in the list.
  slot->index = w.joints.size();
  j._world = this;
  j._slot = slot.get();
  w.joints.push_back(std::move(slot));
  w.SyncJoint(*j._slot);
}

void PhysicsWorld::Remove(ConfigurableJoint& j) {
  if (j._world != this) return;
  Impl& w = *_impl;
  JointSlot* s = j._slot;
  w.DestroyJoint(*s);
  j._world = nullptr;
  j._slot = nullptr;
  Impl::SwapRemove(w.joints, s);
}

}  // namespace engine
