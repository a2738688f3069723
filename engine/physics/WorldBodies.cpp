#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

// ---------------------------------------------------------------- bodies

BodySlot* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (Transform* t = c.gameObject()->transform(); t; t = t->parent()) {
    if (!bodyObjects.contains(t->gameObject())) continue;
    for (auto& comp : t->gameObject()->components())
      if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->_slot) return b->_slot;
  }
  return nullptr;
}

btTransform PhysicsWorld::Impl::BodyPose(const BodySlot& b) const {
  const Transform* t = b.body->transform();
  return MakePose(t->position(), t->rotation());
}

void PhysicsWorld::Impl::UpdateMass(BodySlot& b) {
  btRigidBody* rb = b.rb.get();
  if (b.kinematic) {
    rb->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(1, 1, 1);
    const float m = std::max(b.body->mass, 1e-4f);
    if (!b.children.empty()) b.compound->calculateLocalInertia(m, inertia);
    else inertia *= m * 0.1f;
    rb->setMassProps(m, inertia);
  }
  rb->updateInertiaTensor();
  b.mass = b.body->mass;
}

// Thin bodies (a gold bar, a bundle of notes) can pass their centre through a one-sided
// ground triangle in a single step and be pushed out below it. Their contacts are kept
// from as far as their boxes reach, so the solver stops them at the surface instead.
void PhysicsWorld::Impl::UpdateReach(BodySlot& b) {
  float reach = 0.0f;
  for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
    if (auto* box = dynamic_cast<const BodyBox*>(b.compound->getChildShape(i))) reach = std::max(reach, box->reach);
  b.compound->reach = reach;
}

void PhysicsWorld::Impl::ApplyGravity(BodySlot& b) {
  b.rb->setGravity(b.gravity && !b.kinematic ? gravity : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplyKinematic(BodySlot& b) {
  btRigidBody* rb = b.rb.get();
  const bool inWorld = rb->isInWorld();
  if (inWorld) world.removeRigidBody(rb);
  int flags = rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  UpdateMass(b);
  ApplyGravity(b);
  if (b.kinematic) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic body may sleep once it has stood still a while, so what rests on it
    // (coal in a standing tender) sleeps too; moving it wakes it (SyncBody).
    rb->forceActivationState(ACTIVE_TAG);
    b.stillTime = 0.0f;
  } else {
    // Released from rest: Bullet's velocity of a kinematic target is only the motion it
    // was moved by (a seat carried by the train), not a speed the body should keep.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->forceActivationState(ACTIVE_TAG);
    rb->setDeactivationTime(0);
  }
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  if (inWorld) world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  Wake(b);  // Bullet files a kinematic body as static, asleep; it has changed, so it is not
}

// A body that changed (switches, colliders) takes part in the next steps; a kinematic one
// sleeps again after standing still (SyncBody).
void PhysicsWorld::Impl::Wake(BodySlot& b) {
  b.rb->forceActivationState(ACTIVE_TAG);
  b.rb->setDeactivationTime(0);
  b.stillTime = 0.0f;
}

void PhysicsWorld::Impl::ApplyFreeze(BodySlot& b) {
  b.rb->setAngularFactor(b.freeze ? 0.0f : 1.0f);
  if (b.freeze) b.rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::RecordPose(BodySlot& b) {
  Transform* t = b.body->transform();
  b.stamp = t->changeStamp();
  b.parent = t->parent();
  b.localPosition = t->localPosition();
  b.localRotation = t->localRotation();
}

// The compound changed: refresh what depends on it, and drop the cached narrowphase of
// its pairs, whose child indices may have moved.
void PhysicsWorld::Impl::CompoundChanged(BodySlot& b) {
  b.compound->recalculateLocalAabb();
  b.rb->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape) : b.compound.get());
  UpdateMass(b);
  UpdateReach(b);
  RefreshBodyLayers(b);
  Wake(b);
  if (b.rb->getBroadphaseHandle()) {
    world.getPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &dispatcher);
    world.updateSingleAabb(b.rb.get());
  }
}

void PhysicsWorld::Impl::RefreshBodyLayers(BodySlot& b) {
  b.layerBits = b.collideBits = 0;
  for (ColliderSlot* c : b.children) {
    b.layerBits |= 1u << c->layer;
    b.collideBits |= c->collideBits;
  }
}

void PhysicsWorld::Impl::MatrixChanged() {
  for (auto& c : colliders) c->collideBits = matrix[static_cast<size_t>(c->layer)];
  for (auto& b : bodies) {
    RefreshBodyLayers(*b);
    // A pair the matrix now allows may be resting; wake it so it meets again.
    b->rb->activate(true);
  }
}

// ---------------------------------------------------------------- body sync

void PhysicsWorld::Impl::SyncBody(BodySlot& b, float dt) {
  RigidBody& body = *b.body;
  btRigidBody* rb = b.rb.get();
  if (body.isKinematic != b.kinematic) {
    b.kinematic = body.isKinematic;
    ApplyKinematic(b);
  }
  if (body.useGravity != b.gravity) {
    b.gravity = body.useGravity;
    ApplyGravity(b);
    rb->activate(true);
  }
  if (body.mass != b.mass) UpdateMass(b);
  if (body.freezeRotation != b.freeze) {
    b.freeze = body.freezeRotation;
    ApplyFreeze(b);
  }
  Transform* t = body.transform();
  if (t->changeStamp() == b.stamp) {
    // Bullet files a kinematic body with the static ones and never puts it to sleep: it
    // sleeps here once it has stood still as long as Bullet lets a dynamic body rest.
    if (b.kinematic && rb->getActivationState() != ISLAND_SLEEPING && (b.stillTime += dt) >= kKinematicSleepTime)
      rb->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  const btTransform target = BodyPose(b);
  if (b.kinematic) {
    // A kinematic target: Bullet derives the velocity from the previous pose. A sleeping
    // one is not stepped, so it wakes to move (and wakes what it touches).
    rb->setWorldTransform(target);
    rb->forceActivationState(ACTIVE_TAG);
    b.stillTime = 0.0f;
  } else if (t->parent() == b.parent && t->localPosition() == b.localPosition && t->localRotation() == b.localRotation) {
    // Only an ancestor moved: carry the body by adding the motion to its velocity for
    // this step, so contacts with a kinematic carrier see no slip.
    b.carrier = (target.getOrigin() - rb->getWorldTransform().getOrigin()) / dt;
    rb->setLinearVelocity(rb->getLinearVelocity() + b.carrier);
    btTransform turned = rb->getWorldTransform();
    turned.setRotation(target.getRotation());
    rb->setWorldTransform(turned);
    rb->activate(true);
  } else {
    rb->setWorldTransform(target);
    rb->setInterpolationWorldTransform(target);
    rb->activate(true);
  }
  RecordPose(b);
}

void PhysicsWorld::Impl::WriteBack(BodySlot& b) {
  if (b.kinematic) return;
  btRigidBody* rb = b.rb.get();
  if (!b.carrier.isZero()) {
    rb->setLinearVelocity(rb->getLinearVelocity() - b.carrier);
    b.carrier.setZero();
  }
  if (!rb->isActive() && b.stamp == b.body->transform()->changeStamp()) return;
  const btTransform& p = rb->getWorldTransform();
  b.body->transform()->SetPositionAndRotation(V(p.getOrigin()), Q(p.getRotation()));
  RecordPose(b);
}

// ---------------------------------------------------------------- public face

void PhysicsWorld::Add(RigidBody& b) {
  if (b._world) return;
  Impl& w = *_impl;
  auto slot = std::make_unique<BodySlot>();
  BodySlot& s = *slot;
  s.body = &b;
  s.id = w.nextId++;
  s.index = w.bodies.size();
  s.compound = std::make_unique<BodyShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &w.emptyShape);
  s.rb = std::make_unique<btRigidBody>(info);
  s.rb->setUserPointer(&s);
  s.rb->setUserIndex(kBodyObject);
  s.rb->setFlags(s.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  s.rb->setCollisionFlags(s.rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  s.rb->setDamping(0, 0);
  s.rb->setWorldTransform(w.BodyPose(s));
  s.rb->setInterpolationWorldTransform(s.rb->getWorldTransform());
  s.kinematic = b.isKinematic;
  s.gravity = b.useGravity;
  s.freeze = b.freezeRotation;
  b._world = this;
  b._slot = &s;
  ++w.bodyObjects[b.gameObject()];
  w.bodies.push_back(std::move(slot));
  int flags = s.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  s.rb->setCollisionFlags(flags);
  w.UpdateMass(s);
  w.ApplyGravity(s);
  w.ApplyFreeze(s);
  w.world.addRigidBody(s.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  w.Wake(s);
  if (!s.kinematic) {
    s.rb->setLinearVelocity(Bt(b._velocity));
    s.rb->setAngularVelocity(Bt(b._angularVelocity));
  }
  w.RecordPose(s);
  w.ReattachBelow(b.gameObject());
}

void PhysicsWorld::Remove(RigidBody& b) {
  if (b._world != this) return;
  Impl& w = *_impl;
  BodySlot* s = b._slot;
  w.DropJointsOf(s);
  b._velocity = V(s->rb->getLinearVelocity());
  b._angularVelocity = V(s->rb->getAngularVelocity());
  b._world = nullptr;
  b._slot = nullptr;
  if (auto it = w.bodyObjects.find(b.gameObject()); it != w.bodyObjects.end() && --it->second == 0) w.bodyObjects.erase(it);
  // Its colliders fall to a parent body or become static.
  std::vector<ColliderSlot*> mine;
  for (auto& c : w.colliders)
    if (c->body == s) mine.push_back(c.get());
  for (ColliderSlot* c : mine) w.Rebuild(*c);
  w.world.removeRigidBody(s->rb.get());
  Impl::SwapRemove(w.bodies, s);
}

Vector3 PhysicsWorld::Velocity(const RigidBody& b) const { return V(b._slot->rb->getLinearVelocity()); }

void PhysicsWorld::SetVelocity(RigidBody& b, const Vector3& v) {
  if (b._slot->kinematic) return;
  b._slot->rb->setLinearVelocity(Bt(v));
  if (v != Vector3(0.0f)) b._slot->rb->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const RigidBody& b) const { return V(b._slot->rb->getAngularVelocity()); }

void PhysicsWorld::SetAngularVelocity(RigidBody& b, const Vector3& v) {
  if (b._slot->kinematic) return;
  b._slot->rb->setAngularVelocity(b._slot->freeze ? btVector3(0, 0, 0) : Bt(v));
  if (v != Vector3(0.0f)) b._slot->rb->activate(true);
}

void PhysicsWorld::AddForce(RigidBody& b, const Vector3& f, ForceMode mode) {
  BodySlot& s = *b._slot;
  if (s.kinematic) return;
  btRigidBody* rb = s.rb.get();
  const btScalar m = 1.0f / std::max(rb->getInvMass(), 1e-12f);
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(Bt(f)); break;
    case ForceMode::Acceleration: rb->applyCentralForce(Bt(f) * m); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(Bt(f)); break;
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + Bt(f)); break;
  }
  rb->activate(true);
}

void PhysicsWorld::AddTorque(RigidBody& b, const Vector3& t, ForceMode mode) {
  BodySlot& s = *b._slot;
  if (s.kinematic || s.freeze) return;
  btRigidBody* rb = s.rb.get();
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(Bt(t)); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(Bt(t)); break;
    case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * Bt(t)); break;
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + Bt(t)); break;
  }
  rb->activate(true);
}

void PhysicsWorld::Pose(const RigidBody& b, Vector3& p, Quaternion& q) const {
  const btTransform& t = b._slot->rb->getWorldTransform();
  p = V(t.getOrigin());
  q = Q(t.getRotation());
}

bool PhysicsWorld::IsSleeping(const RigidBody& b) const { return !b._slot->kinematic && !b._slot->rb->isActive(); }

void PhysicsWorld::WakeUp(RigidBody& b) { b._slot->rb->activate(true); }

}  // namespace engine
