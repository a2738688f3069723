/*
 * Turns collider components into Bullet shapes and keeps the two in step. Add registers a slot,
 * and Build copies the component's state into it, makes the shape and files it as a child of its
 * body's compound or, for triggers, meshes and colliders without a body, as a collision object of
 * its own. Sync compares that copy with the component and settles for a layer refresh, a move or a
 * full rebuild. Detach undoes Build and starts each new one, while Rebuild and Remove keep
 * triggerColliders equal to the triggers in Bullet.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/MeshCollider.h"

namespace engine {

// ---------------------------------------------------------------- colliders

// A collider's pose, scale left out: in the world for its own object, relative to its
// body for a compound child.
btTransform PhysicsWorld::Impl::ColliderPose(const ColliderSlot& c, bool inCompound) const {
  Transform* t = c.collider->transform();
  const Vector3& center = c.shape.center;
  // On the body's own object the local pose is only the scaled centre: centre (0, 1, 0) at scale 2
  // gives origin (0, 2, 0), wherever the body is.
  if (inCompound && c.body->body->gameObject() == c.collider->gameObject())
    return btTransform(btQuaternion::getIdentity(), Bt(center * t->lossyScale()));
  const btTransform world(Bt(t->rotation()), Bt(t->TransformPoint(center)));
  return inCompound ? BodyPose(*c.body).inverse() * world : world;
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(ColliderSlot& c) {
  const ColliderShape& s = c.shape;
  const Vector3 sc = glm::abs(c.scale);
  std::unique_ptr<btCollisionShape> shape;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Mirrored scales and negative sizes count as positive: size 2 at scale -3 gives half extent
      // 3. The floor keeps a flat box from having zero thickness.
      const Vector3 half = glm::max(glm::abs(s.size) * sc * 0.5f, Vector3(1e-3f));
      auto box = std::make_unique<BodyBox>(Bt(half));
      const float thinnest = std::min({half.x, half.y, half.z});
      if (c.body && !c.trigger && thinnest < kThinHalfExtent) box->reach = thinnest;
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
      // gives 1.5.
      shape = std::make_unique<btSphereShape>(std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), 1e-3f));
      break;
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      const float along = sc[axis];
      const float across = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
      const float r = std::max(std::abs(s.radius) * across, 1e-3f);
      // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a cylinder of
      // 1. A height below the diameter gives 0, a plain sphere.
      const float cyl = std::max(std::abs(s.height) * along - 2.0f * r, 0.0f);
      if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cyl);
      else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cyl);
      else shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.mesh || s.mesh->indices.size() < 3) return nullptr;
      c.sharedMesh = ShareMesh(s.mesh, c.scale);
      if (!c.sharedMesh) return nullptr;
      // Unit scale, because ShareMesh has already multiplied the scale, sign included, into the
      // vertices.
      shape = std::make_unique<btScaledBvhTriangleMeshShape>(c.sharedMesh->tree.get(), btVector3(1, 1, 1));
      break;
    }
  }
  // The slot is held by unique_ptr, so this address stays good when the colliders vector grows.
  shape->setUserPointer(&c);
  return shape;
}

std::shared_ptr<SharedMesh> PhysicsWorld::Impl::ShareMesh(const std::shared_ptr<const CollisionMesh>& mesh,
                                                          const Vector3& scale) {
  // The cache holds weak pointers, so a tree lives only while a collider or preparedMeshes keeps
  // it. With dead entries dropped first, lock() in the loop yields a mesh.
  std::erase_if(sharedMeshes, [](const std::weak_ptr<SharedMesh>& w) { return w.expired(); });
  for (const auto& w : sharedMeshes)
    if (auto m = w.lock(); m->mesh == mesh && m->scale == scale) return m;
  auto m = std::make_shared<SharedMesh>();
  m->mesh = mesh;
  m->scale = scale;
  m->triangles = std::make_unique<btTriangleMesh>(true, false);
  const auto& v = mesh->vertices;
  const auto& idx = mesh->indices;
  // Leftover indices at the end are ignored: 7 indices make two triangles.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
    m->triangles->addTriangle(Bt(v[idx[i]] * scale), Bt(v[idx[i + 1]] * scale), Bt(v[idx[i + 2]] * scale));
  }
  if (m->triangles->getNumTriangles() == 0) return nullptr;
  // The tree refers to the triangles rather than copying them, so SharedMesh must own both.
  m->tree = std::make_unique<btBvhTriangleMeshShape>(m->triangles.get(), true);
  sharedMeshes.push_back(m);
  return m;
}

// Builds the tree ahead of time and holds it, so a later collider at scale 1 finds it ready; other
// scales still build their own.
void PhysicsWorld::PrepareMesh(const std::shared_ptr<const CollisionMesh>& mesh) {
  if (!mesh) return;
  if (auto m = _impl->ShareMesh(mesh, Vector3(1.0f))) _impl->preparedMeshes.push_back(std::move(m));
}

// Takes the collider out of Bullet (its slot stays registered).
void PhysicsWorld::Impl::Detach(ColliderSlot& c) {
  if (c.object) {
    world.removeCollisionObject(c.object.get());
    c.object.reset();
  }
  // Bullet fills the gap with its last child, and children must do the same to keep indices
  // matching: removing 1 from A, B, C, D leaves A, D, C, with D now child 1.
  if (c.body && c.child >= 0) {
    BodySlot& b = *c.body;
    const auto i = static_cast<size_t>(c.child);
    b.compound->removeChildShapeByIndex(c.child);
    b.children[i] = b.children.back();
    b.children[i]->child = c.child;
    b.children.pop_back();
    c.child = -1;
    CompoundChanged(b);
  }
  c.body = nullptr;
  // Freed only after the world and the compound have let go of the shape, and before the mesh data
  // it points into.
  c.btShape.reset();
  c.sharedMesh.reset();
}

// Puts the collider into Bullet from its component's current state.
void PhysicsWorld::Impl::Build(ColliderSlot& c) {
  Detach(c);
  Collider& col = *c.collider;
  Transform* t = col.transform();
  c.shape = col.Shape();
  c.trigger = col.isTrigger;
  c.layer = std::clamp(col.gameObject()->layer, 0, kLayerCount - 1);
  c.collideBits = matrix[static_cast<size_t>(c.layer)];
  c.scale = t->lossyScale();
  c.stamp = t->changeStamp();
  c.body = FindBody(col);
  // MakeShape reads the slot's shape, scale, trigger and body, so they must be set by now.
  c.btShape = MakeShape(c);
  if (!c.btShape) {
    c.body = nullptr;
    return;
  }
  // A compound child is solid and moves with the body, which suits neither a trigger nor a
  // triangle mesh.
  const bool inCompound = c.body && !c.trigger && c.shape.kind != ColliderShape::Kind::Mesh;
  if (inCompound) {
    BodySlot& b = *c.body;
    c.child = static_cast<int>(b.children.size());
    b.children.push_back(&c);
    b.compound->addChildShape(ColliderPose(c, true), c.btShape.get());
    CompoundChanged(b);
    return;
  }
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.btShape.get());
  c.object->setUserPointer(&c);
  c.object->setUserIndex(kColliderObject);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  c.object->setCollisionFlags(flags);
  c.object->setWorldTransform(ColliderPose(c, false));
  c.movedStep = stepCount + 1;  // new: met by what sleeps inside it (this step, if in one)
  // Static objects are not stepped; the world refreshes their bounds when they move.
  c.object->setActivationState(ISLAND_SLEEPING);
  world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::Rebuild(ColliderSlot& c) {
  const bool wasTrigger = c.trigger && (c.object || c.child >= 0);
  Build(c);
  const bool isTrigger = c.trigger && (c.object || c.child >= 0);
  // Adding size_t(-1) wraps round and so subtracts one.
  if (wasTrigger != isTrigger) triggerColliders += isTrigger ? 1 : static_cast<size_t>(-1);
}

// Follows the component each step: edits rebuild the collider, moves reposition it.
void PhysicsWorld::Impl::Sync(ColliderSlot& c) {
  Collider& col = *c.collider;
  Transform* t = col.transform();
  const int layer = std::clamp(col.gameObject()->layer, 0, kLayerCount - 1);
  if (layer != c.layer) {
    c.layer = layer;
    c.collideBits = matrix[static_cast<size_t>(layer)];
    if (c.body) RefreshBodyLayers(*c.body);
  }
  bool rebuild = col.isTrigger != c.trigger || !col.HasShape(c.shape);
  const uint64_t stamp = t->changeStamp();
  // Scale is baked into the shape and the body decides where it is filed, so a change in either
  // needs a rebuild; other moves only need a new pose.
  if (!rebuild && stamp != c.stamp) {
    c.stamp = stamp;
    rebuild = FindBody(col) != c.body || t->lossyScale() != c.scale;
    if (!rebuild) {
      const btTransform pose = ColliderPose(c, !c.object);
      if (c.object) {
        c.object->setWorldTransform(pose);
        world.updateSingleAabb(c.object.get());
        c.movedStep = stepCount;
      } else if (c.child >= 0) {
        const btTransform& old = c.body->compound->getChildTransform(c.child);
        // A new stamp may leave the pose relative to the body unchanged; the tolerances then spare
        // the compound and mass update.
        if (!(old.getOrigin() - pose.getOrigin()).fuzzyZero() || old.getRotation().angleShortestPath(pose.getRotation()) > 1e-5f) {
          c.body->compound->updateChildTransform(c.child, pose, true);
          UpdateMass(*c.body);
        }
      }
    }
  }
  if (rebuild) Rebuild(c);
}

// Re-attaches every collider at or below `root` (a body came or went).
void PhysicsWorld::Impl::ReattachBelow(GameObject* root) {
  for (Collider* c : root->GetComponentsInChildren<Collider>(true))
    if (c->_slot && c->_world) Rebuild(*c->_slot);
}

// ---------------------------------------------------------------- public face

void PhysicsWorld::Add(Collider& c) {
  if (c._world) return;
  Impl& w = *_impl;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->id = w.nextId++;
  slot->index = w.colliders.size();
  c._world = this;
  c._slot = slot.get();
  w.colliders.push_back(std::move(slot));
  w.Rebuild(*c._slot);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c._world != this) return;
  Impl& w = *_impl;
  ColliderSlot* s = c._slot;
  w.ExitPairsOf(*s);
  if (c._slot != s) return;  // an exit handler already removed it
  // Read before Detach, which clears the object and child index this test relies on.
  const bool trigger = s->trigger && (s->object || s->child >= 0);
  w.Detach(*s);
  if (trigger) --w.triggerColliders;
  c._world = nullptr;
  c._slot = nullptr;
  Impl::SwapRemove(w.colliders, s);
}

}  // namespace engine
