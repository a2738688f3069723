/*
 * Ties colliders to the physics world and packs each collider type's fields into a ColliderShape.
 * Enabling registers with the current module's world, while disabling or destruction goes to the
 * world recorded in _world. The Shape methods only copy fields, so no scale is applied here.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

Collider::~Collider() {
  // Covers a collider destroyed while still in a world.
  if (_world) _world->Remove(*this);
}

RigidBody* Collider::attachedRigidBody() const {
  // Asked every frame for moving navigation sources: the buffer is kept.
  thread_local std::vector<RigidBody*> bodies;
  for (Transform* t = gameObject()->transform(); t; t = t->parent()) {
    bodies.clear();
    t->gameObject()->GetComponents(bodies);
    // A disabled body is passed over and the climb goes on, so a collider can attach to a body
    // further up.
    for (RigidBody* b : bodies)
      if (b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsModule* m = PhysicsModule::instance()) m->world().Add(*this);
}

void Collider::OnDisable() {
  if (_world) _world->Remove(*this);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // Shares the mesh rather than copying its triangles.
  s.mesh = mesh;
  return s;
}

}  // namespace engine
