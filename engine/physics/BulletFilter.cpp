#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace physics_world {

ColliderSlot* SlotOf(const btCollisionObject* o, int index) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderSlot*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodySlot*>(o->getUserPointer());
    if (b->children.empty()) return nullptr;
    if (index >= 0 && static_cast<size_t>(index) < b->children.size()) return b->children[static_cast<size_t>(index)];
    return b->children.front();
  }
  return nullptr;
}

// Per-child layer filter inside compounds: shapes carry their collider slot.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<ColliderSlot*>(s0->getUserPointer());
  auto* b = static_cast<ColliderSlot*>(s1->getUserPointer());
  if (!a || !b) return true;
  return Collides(*a, *b);
}

// Friction and bounce of each contact from both colliders' materials and combine rules.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  ColliderSlot* a = SlotOf(w0->getCollisionObject(), index0);
  ColliderSlot* b = SlotOf(w1->getCollisionObject(), index1);
  if (!a || !b) return false;
  const PhysicMaterial& ma = a->collider->material ? *a->collider->material : *DefaultMaterial();
  const PhysicMaterial& mb = b->collider->material ? *b->collider->material : *DefaultMaterial();
  cp.m_combinedFriction = PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
  cp.m_combinedRestitution = PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
  return true;
}

Side SideOf(const btCollisionObject* o) {
  Side s;
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    if (b->children.empty()) return s;
    s.valid = true;
    s.hasBody = true;
    s.dynamic = !b->kinematic;
    s.body = b;
    s.layerBits = b->layerBits;
    s.collideBits = b->collideBits;
  } else if (o->getUserIndex() == kColliderObject) {
    auto* c = static_cast<const ColliderSlot*>(o->getUserPointer());
    s.valid = true;
    s.trigger = c->trigger;
    s.hasBody = c->body != nullptr;
    s.body = c->body;
    s.layerBits = 1u << c->layer;
    s.collideBits = c->collideBits;
  }
  return s;
}

// Whether two objects meet at all: triggers need a body on one side, solid contacts a
// dynamic body; one body never meets itself; the layer matrix decides the rest.
bool Interacts(const btCollisionObject* a, const btCollisionObject* b) {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (!sa.valid || !sb.valid) return false;
  if (sa.body && sa.body == sb.body) return false;
  if (sa.trigger || sb.trigger) {
    if (!sa.hasBody && !sb.hasBody) return false;
  } else if (!sa.dynamic && !sb.dynamic) {
    return false;
  }
  return (sa.collideBits & sb.layerBits) && (sb.collideBits & sa.layerBits);
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const Side sa = SideOf(a), sb = SideOf(b);
  if (!sa.valid || !sb.valid) return false;
  if (sa.body && sa.body == sb.body) return false;
  // Two static colliders never meet; everything else is decided each step (a layer or
  // a kinematic switch may change it).
  return sa.hasBody || sb.hasBody;
}

bool Awake(const ColliderSlot& c, uint64_t step) {
  return c.body ? c.body->rb->isActive() : c.movedStep >= step;
}

bool Awake(const btCollisionObject* o, uint64_t step) {
  if (o->getUserIndex() == kBodyObject) return o->isActive();
  if (o->getUserIndex() == kColliderObject) return Awake(*static_cast<const ColliderSlot*>(o->getUserPointer()), step);
  return false;
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Two sleepers (or a sleeper and a still static collider) keep their manifold as it is,
  // as Bullet's own dispatcher would.
  if (step && !Awake(a, *step) && !Awake(b, *step)) return false;
  return a->checkCollideWith(b) && b->checkCollideWith(a) && Interacts(a, b);
}

bool Dispatcher::needsResponse(const btCollisionObject* a, const btCollisionObject* b) {
  return btCollisionDispatcher::needsResponse(a, b) && Interacts(a, b);
}

void World::predictUnconstraintMotion(btScalar dt) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* rb = m_nonStaticRigidBodies[i];
    if (rb->isStaticOrKinematicObject()) continue;
    if (rb->getUserIndex() == kBodyObject) {
      const BodySlot* s = static_cast<BodySlot*>(rb->getUserPointer());
      const RigidBody* b = s->body;
      // Drag acts on the motion relative to a carrying parent, not on the ride itself: a
      // player standing in the moving train must not be held back by it.
      if (b->drag > 0.0f)
        rb->setLinearVelocity((rb->getLinearVelocity() - s->carrier) * (1.0f / (1.0f + b->drag * dt)) + s->carrier);
      if (b->angularDrag > 0.0f) rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + b->angularDrag * dt)));
    }
    rb->predictIntegratedTransform(dt, rb->getInterpolationWorldTransform());
  }
}

}  // namespace physics_world

}  // namespace engine
