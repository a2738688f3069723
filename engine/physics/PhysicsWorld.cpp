#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletHeaders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace engine {

// ---------------------------------------------------------------- slots

// What a Bullet collision object stands for: a body's compound (its solid colliders) or one
// collider on its own (static colliders, triggers, meshes under a body).
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

// A body's solid colliders. Its contacts are gathered from up to `reach` away, so a thin
// body meets the ground before it can pass through it.
struct BodyShape : btCompoundShape {
  using btCompoundShape::btCompoundShape;
  float reach = 0.0f;
  btScalar getContactBreakingThreshold(btScalar factor) const override {
    return std::max(btCompoundShape::getContactBreakingThreshold(factor), btScalar(reach));
  }
};

// Boxes of bodies thinner than this (half extent) look ahead for contacts by their thinnest
// half extent: a step may carry them that far past a surface before their centre crosses
// it. Thicker boxes meet surfaces with their centre well above them at any ordinary speed.
constexpr float kThinHalfExtent = 0.1f;

// A box collider of a body. Its bounds reach past the box so the triangles of a mesh it is
// about to meet are already tested, giving contacts with a gap the solver closes exactly.
struct BodyBox : btBoxShape {
  using btBoxShape::btBoxShape;
  float reach = 0.0f;
  void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
    btBoxShape::getAabb(t, lo, hi);
    lo -= btVector3(reach, reach, reach);
    hi += btVector3(reach, reach, reach);
  }
};

struct BodySlot {
  RigidBody* body = nullptr;
  uint64_t id = 0;
  size_t index = 0;
  std::unique_ptr<BodyShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderSlot*> children;  // compound children, by child index
  uint32_t layerBits = 0, collideBits = 0;  // of the children
  // Last applied switches.
  bool kinematic = false, gravity = true, freeze = false;
  float mass = 1.0f;
  // Last pose written to the transform, to tell a carried body from a teleported one.
  uint64_t stamp = ~0ull;
  Transform* parent = nullptr;
  Vector3 localPosition{0.0f};
  Quaternion localRotation{1, 0, 0, 0};
  btVector3 carrier{0, 0, 0};
};

struct ColliderSlot {
  Collider* collider = nullptr;
  uint64_t id = 0;
  size_t index = 0;
  BodySlot* body = nullptr;  // attached body, if any
  ColliderShape shape;
  Vector3 scale{1.0f};
  bool trigger = false;
  int layer = 0;
  uint64_t stamp = ~0ull;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btCollisionObject> object;  // own object, when not a compound child
  int child = -1;                             // index in the body's compound
};

struct JointSlot {
  ConfigurableJoint* joint = nullptr;
  size_t index = 0;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodySlot* a = nullptr;
  BodySlot* b = nullptr;
};

namespace {

constexpr float kFar = 1e5f;           // "unlimited" query length
constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Q(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform MakePose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }

bool Collides(int a, int b) { return Physics::CollisionMaskOf(a).Contains(b); }

std::shared_ptr<PhysicMaterial> DefaultMaterial() {
  static auto m = std::make_shared<PhysicMaterial>();
  return m;
}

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
  return Collides(a->layer, b->layer);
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

// Object-level facts used by the pair rules.
struct Side {
  bool valid = false, trigger = false, hasBody = false, dynamic = false;
  const BodySlot* body = nullptr;
  uint32_t layerBits = 0, collideBits = 0;
};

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
    s.collideBits = Physics::CollisionMaskOf(c->layer).value;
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

struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const Side sa = SideOf(a), sb = SideOf(b);
    if (!sa.valid || !sb.valid) return false;
    if (sa.body && sa.body == sb.body) return false;
    // Two static colliders never meet; everything else is decided each step (a layer or
    // a kinematic switch may change it).
    return sa.hasBody || sb.hasBody;
  }
};

struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return a->checkCollideWith(b) && b->checkCollideWith(a) && Interacts(a, b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsResponse(a, b) && Interacts(a, b);
  }
};

// Applies drag as v *= 1 / (1 + drag * dt) where Bullet would apply its own damping
// (after the previous step's forces, before this step's solve).
struct World : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void predictUnconstraintMotion(btScalar dt) override {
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
};

// Query filters shared by rays, overlaps and sweeps.
struct QueryFilter {
  LayerMask mask;
  bool triggers;
  const btCollisionObject* self = nullptr;

  bool Object(const btCollisionObject* o) const {
    if (o == self) return false;
    const Side s = SideOf(o);
    if (!s.valid) return false;
    if (s.trigger && !triggers) return false;
    return (s.layerBits & mask.value) != 0;
  }
  bool Slot(const ColliderSlot* c) const {
    return c && mask.Contains(c->layer) && (triggers || !c->trigger);
  }
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

// ---------------------------------------------------------------- the world

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  OverlapFilter filter;
  World world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;
  btVector3 gravity;

  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<JointSlot>> joints;
  // How many registered bodies each object holds, so finding a collider's body looks only
  // at the components of objects that have one (a moving collider asks every step).
  std::unordered_map<const GameObject*, int> bodyObjects;
  uint64_t nextId = 1;
  size_t triggerColliders = 0;
  float lastDt = 0.02f;

  struct Pair {
    ColliderSlot* a;
    ColliderSlot* b;
    bool trigger;
  };
  using Key = std::pair<uint64_t, uint64_t>;
  std::map<Key, Pair> pairs;

  struct Touch {
    ColliderSlot* a;
    ColliderSlot* b;
    bool trigger;
    std::vector<ContactPoint> points;  // seen from a
  };
  std::map<Key, Touch> touching;

  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> points;
  };
  std::vector<Event> events;

  Impl() {
    gravity = Bt(Physics::gravity());
    world.setGravity(gravity);
    // A box meeting a single triangle gets a whole face of contacts in its first step, not
    // one point it would pivot on (a bar landing flat across a ground seam stays flat).
    config.setConvexConvexMultipointIterations(3, 3);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    gContactAddedCallback = CombineMaterials;
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
  }

  ~Impl() {
    // Constraints before bodies, bodies before the shapes they use.
    for (auto& j : joints) {
      DestroyJoint(*j);
      j->joint->_world = nullptr;
      j->joint->_slot = nullptr;
    }
    for (auto& c : colliders) {
      Detach(*c);
      c->collider->_world = nullptr;
      c->collider->_slot = nullptr;
    }
    for (auto& b : bodies) {
      if (b->rb) world.removeRigidBody(b->rb.get());
      b->body->_world = nullptr;
      b->body->_slot = nullptr;
    }
    if (gContactAddedCallback == CombineMaterials) gContactAddedCallback = nullptr;
    if (gCompoundChildShapePairCallback == ChildShapesCollide) gCompoundChildShapePairCallback = nullptr;
    if (gCompoundCompoundChildShapePairCallback == ChildShapesCollide) gCompoundCompoundChildShapePairCallback = nullptr;
  }

  // ---- bodies

  BodySlot* FindBody(const Collider& c) const {
    for (Transform* t = c.gameObject()->transform(); t; t = t->parent()) {
      if (!bodyObjects.contains(t->gameObject())) continue;
      for (auto& comp : t->gameObject()->components())
        if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->_slot) return b->_slot;
    }
    return nullptr;
  }

  btTransform BodyPose(const BodySlot& b) const {
    const Transform* t = b.body->transform();
    return MakePose(t->position(), t->rotation());
  }

  void UpdateMass(BodySlot& b) {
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
  void UpdateReach(BodySlot& b) {
    float reach = 0.0f;
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
      if (auto* box = dynamic_cast<const BodyBox*>(b.compound->getChildShape(i))) reach = std::max(reach, box->reach);
    b.compound->reach = reach;
  }

  void ApplyGravity(BodySlot& b) {
    b.rb->setGravity(b.gravity && !b.kinematic ? gravity : btVector3(0, 0, 0));
  }

  void ApplyKinematic(BodySlot& b) {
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
      rb->setActivationState(DISABLE_DEACTIVATION);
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
  }

  void ApplyFreeze(BodySlot& b) {
    b.rb->setAngularFactor(b.freeze ? 0.0f : 1.0f);
    if (b.freeze) b.rb->setAngularVelocity(btVector3(0, 0, 0));
  }

  void RecordPose(BodySlot& b) {
    Transform* t = b.body->transform();
    b.stamp = t->changeStamp();
    b.parent = t->parent();
    b.localPosition = t->localPosition();
    b.localRotation = t->localRotation();
  }

  // The compound changed: refresh what depends on it, and drop the cached narrowphase of
  // its pairs, whose child indices may have moved.
  void CompoundChanged(BodySlot& b) {
    b.compound->recalculateLocalAabb();
    b.rb->setCollisionShape(b.children.empty() ? static_cast<btCollisionShape*>(&emptyShape) : b.compound.get());
    UpdateMass(b);
    UpdateReach(b);
    RefreshBodyLayers(b);
    if (b.rb->getBroadphaseHandle()) {
      world.getPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), &dispatcher);
      world.updateSingleAabb(b.rb.get());
    }
  }

  void RefreshBodyLayers(BodySlot& b) {
    b.layerBits = b.collideBits = 0;
    for (ColliderSlot* c : b.children) {
      b.layerBits |= 1u << c->layer;
      b.collideBits |= Physics::CollisionMaskOf(c->layer).value;
    }
  }

  // ---- colliders

  // A collider's pose, scale left out: in the world for its own object, relative to its
  // body for a compound child.
  btTransform ColliderPose(const ColliderSlot& c, bool inCompound) const {
    Transform* t = c.collider->transform();
    const Vector3& center = c.shape.center;
    if (inCompound && c.body->body->gameObject() == c.collider->gameObject())
      return btTransform(btQuaternion::getIdentity(), Bt(center * t->lossyScale()));
    const btTransform world(Bt(t->rotation()), Bt(t->TransformPoint(center)));
    return inCompound ? BodyPose(*c.body).inverse() * world : world;
  }

  std::unique_ptr<btCollisionShape> MakeShape(ColliderSlot& c) {
    const ColliderShape& s = c.shape;
    const Vector3 sc = glm::abs(c.scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
      case ColliderShape::Kind::Box: {
        const Vector3 half = glm::max(glm::abs(s.size) * sc * 0.5f, Vector3(1e-3f));
        auto box = std::make_unique<BodyBox>(Bt(half));
        const float thinnest = std::min({half.x, half.y, half.z});
        if (c.body && !c.trigger && thinnest < kThinHalfExtent) box->reach = thinnest;
        shape = std::move(box);
        break;
      }
      case ColliderShape::Kind::Sphere:
        shape = std::make_unique<btSphereShape>(std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), 1e-3f));
        break;
      case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.direction, 0, 2);
        const float along = sc[axis];
        const float across = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
        const float r = std::max(std::abs(s.radius) * across, 1e-3f);
        const float cyl = std::max(std::abs(s.height) * along - 2.0f * r, 0.0f);
        if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cyl);
        else shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        break;
      }
      case ColliderShape::Kind::Mesh: {
        if (!s.mesh || s.mesh->indices.size() < 3) return nullptr;
        c.triangles = std::make_unique<btTriangleMesh>(true, false);
        const auto& v = s.mesh->vertices;
        const auto& idx = s.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
          if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
          c.triangles->addTriangle(Bt(v[idx[i]] * c.scale), Bt(v[idx[i + 1]] * c.scale), Bt(v[idx[i + 2]] * c.scale));
        }
        if (c.triangles->getNumTriangles() == 0) return nullptr;
        shape = std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true);
        break;
      }
    }
    shape->setUserPointer(&c);
    return shape;
  }

  // Takes the collider out of Bullet (its slot stays registered).
  void Detach(ColliderSlot& c) {
    if (c.object) {
      world.removeCollisionObject(c.object.get());
      c.object.reset();
    }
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
    c.btShape.reset();
    c.triangles.reset();
  }

  // Puts the collider into Bullet from its component's current state.
  void Build(ColliderSlot& c) {
    Detach(c);
    Collider& col = *c.collider;
    Transform* t = col.transform();
    c.shape = col.Shape();
    c.trigger = col.isTrigger;
    c.layer = std::clamp(col.gameObject()->layer, 0, kLayerCount - 1);
    c.scale = t->lossyScale();
    c.stamp = t->changeStamp();
    c.body = FindBody(col);
    c.btShape = MakeShape(c);
    if (!c.btShape) {
      c.body = nullptr;
      return;
    }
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
    // Static objects are not stepped; the world refreshes their bounds when they move.
    c.object->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }

  void Rebuild(ColliderSlot& c) {
    const bool wasTrigger = c.trigger && (c.object || c.child >= 0);
    Build(c);
    const bool isTrigger = c.trigger && (c.object || c.child >= 0);
    if (wasTrigger != isTrigger) triggerColliders += isTrigger ? 1 : static_cast<size_t>(-1);
  }

  // Follows the component each step: edits rebuild the collider, moves reposition it.
  void Sync(ColliderSlot& c) {
    Collider& col = *c.collider;
    Transform* t = col.transform();
    const int layer = std::clamp(col.gameObject()->layer, 0, kLayerCount - 1);
    if (layer != c.layer) {
      c.layer = layer;
      if (c.body) RefreshBodyLayers(*c.body);
    }
    bool rebuild = col.isTrigger != c.trigger || !col.HasShape(c.shape);
    const uint64_t stamp = t->changeStamp();
    if (!rebuild && stamp != c.stamp) {
      c.stamp = stamp;
      rebuild = FindBody(col) != c.body || t->lossyScale() != c.scale;
      if (!rebuild) {
        const btTransform pose = ColliderPose(c, !c.object);
        if (c.object) {
          c.object->setWorldTransform(pose);
          world.updateSingleAabb(c.object.get());
        } else if (c.child >= 0) {
          const btTransform& old = c.body->compound->getChildTransform(c.child);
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
  void ReattachBelow(GameObject* root) {
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
      if (c->_slot && c->_world) Rebuild(*c->_slot);
  }

  // ---- body sync

  void SyncBody(BodySlot& b, float dt) {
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
    if (t->changeStamp() == b.stamp) return;
    const btTransform target = BodyPose(b);
    if (b.kinematic) {
      // A kinematic target: Bullet derives the velocity from the previous pose.
      rb->setWorldTransform(target);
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

  void WriteBack(BodySlot& b) {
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

  // ---- joints

  void DestroyJoint(JointSlot& j) {
    if (j.constraint) {
      world.removeConstraint(j.constraint.get());
      j.constraint.reset();
    }
    j.a = j.b = nullptr;
  }

  void BuildJoint(JointSlot& j) {
    ConfigurableJoint& cj = *j.joint;
    RigidBody* own = cj.GetComponent<RigidBody>();
    BodySlot* a = own && own->_slot ? own->_slot : nullptr;
    RigidBody* other = cj.connectedBody.Get();
    BodySlot* b = other && other->_slot ? other->_slot : nullptr;
    if (a == b) b = nullptr;
    if (!a && !b) return;
    Transform* t = cj.transform();
    const Vector3 anchor = cj.configuredInWorldSpace ? t->position() + cj.anchor : t->TransformPoint(cj.anchor);
    const btTransform frameWorld(btQuaternion::getIdentity(), Bt(anchor));
    if (a && b) {
      j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
          *a->rb, *b->rb, a->rb->getWorldTransform().inverse() * frameWorld, b->rb->getWorldTransform().inverse() * frameWorld);
    } else {
      BodySlot* only = a ? a : b;
      j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*only->rb, only->rb->getWorldTransform().inverse() * frameWorld);
    }
    j.a = a;
    j.b = b;
    world.addConstraint(j.constraint.get(), true);
    ApplyDrives(j);
  }

  void ApplyDrives(JointSlot& j) {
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
        c.setLimit(i, 1, -1);
      }
      const JointDrive& d = *drives[i];
      const bool spring = d.positionSpring > 0 || d.positionDamper > 0;
      c.enableSpring(i, spring);
      if (spring) {
        c.setStiffness(i, std::min(d.positionSpring, lightest / (dt * dt)), false);
        c.setDamping(i, d.positionDamper, false);
        c.setEquilibriumPoint(i, cj.targetPosition[i]);
      }
    }
    const ConfigurableJointMotion angular[3] = {cj.angularXMotion, cj.angularYMotion, cj.angularZMotion};
    const btQuaternion tr = Bt(cj.targetRotation);
    btScalar ez, ey, ex;
    btMatrix3x3(tr).getEulerZYX(ez, ey, ex);
    const btScalar eq[3] = {ex, ey, ez};
    for (int i = 0; i < 3; ++i) {
      if (angular[i] == ConfigurableJointMotion::Locked) c.setLimit(3 + i, 0, 0);
      else c.setLimit(3 + i, 1, -1);
      const JointDrive& d = cj.slerpDrive;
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

  void SyncJoint(JointSlot& j) {
    ConfigurableJoint& cj = *j.joint;
    RigidBody* own = cj.GetComponent<RigidBody>();
    BodySlot* a = own && own->_slot ? own->_slot : nullptr;
    RigidBody* other = cj.connectedBody.Get();
    BodySlot* b = other && other->_slot ? other->_slot : nullptr;
    if (a == b) b = nullptr;
    if (j.constraint && (a != j.a || b != j.b)) DestroyJoint(j);
    if (!j.constraint) BuildJoint(j);
    else ApplyDrives(j);
    // Between two unsimulated bodies (an item held in the inventory) the joint rests; it
    // keeps its frames for when a body is simulated again.
    if (j.constraint) j.constraint->setEnabled((j.a && !j.a->kinematic) || (j.b && !j.b->kinematic));
  }

  void DropJointsOf(const BodySlot* b) {
    for (auto& j : joints)
      if (j->constraint && (j->a == b || j->b == b)) DestroyJoint(*j);
  }

  // ---- events

  static void Call(GameObject* g, const std::function<void(Component&)>& fn) {
    if (!g) return;
    std::vector<Ref<Component>> comps;
    comps.reserve(g->components().size());
    for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& r : comps)
      if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*c);
  }

  // The behaviours that hear about `self`: those of its object and of its body's object.
  static void SendTo(Collider& self, const std::function<void(Component&)>& fn) {
    GameObject* own = self.gameObject();
    GameObject* bodyObject = self._slot && self._slot->body ? self._slot->body->body->gameObject() : nullptr;
    Ref<GameObject> bodyRef(bodyObject);
    Call(own, fn);
    if (bodyObject && bodyObject != own && bodyRef) Call(bodyRef.Get(), fn);
  }

  static Vector3 VelocityOf(const Collider& c) {
    return c._slot && c._slot->body ? V(c._slot->body->rb->getLinearVelocity()) : Vector3(0.0f);
  }

  void Deliver(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b || !a->_slot || !b->_slot) return;
    if (e.trigger) {
      Ref<Collider> ra(a), rb(b);
      auto hook = e.kind == EventKind::Enter ? &Component::OnTriggerEnter
                : e.kind == EventKind::Stay ? &Component::OnTriggerStay : &Component::OnTriggerExit;
      SendTo(*a, [&](Component& c) { if (Collider* o = rb.Get()) (c.*hook)(*o); });
      Collider* a2 = ra.Get();
      Collider* b2 = rb.Get();
      if (a2 && b2 && a2->_slot && b2->_slot) SendTo(*b2, [&](Component& c) { if (Collider* o = ra.Get()) (c.*hook)(*o); });
      return;
    }
    if (e.kind == EventKind::Stay) return;
    auto hook = e.kind == EventKind::Enter ? &Component::OnCollisionEnter : &Component::OnCollisionExit;
    Collision forA, forB;
    forA.collider = b;
    forA.rigidbody = b->_slot->body ? b->_slot->body->body : nullptr;
    forA.gameObject = b->gameObject();
    forA.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
    forA.contacts = e.points;
    forB.collider = a;
    forB.rigidbody = a->_slot->body ? a->_slot->body->body : nullptr;
    forB.gameObject = a->gameObject();
    forB.relativeVelocity = -forA.relativeVelocity;
    for (const ContactPoint& p : e.points) {
      ContactPoint q = p;
      q.normal = -p.normal;
      std::swap(q.thisCollider, q.otherCollider);
      forB.contacts.push_back(q);
    }
    Ref<Collider> ra(a), rb(b);
    SendTo(*a, [&](Component& c) { (c.*hook)(forA); });
    if (ra && rb && rb->_slot) SendTo(*rb, [&](Component& c) { (c.*hook)(forB); });
  }

  void CollectTouching() {
    touching.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* oa = m->getBody0();
      const btCollisionObject* ob = m->getBody1();
      if (!Interacts(oa, ob)) {
        m->clearManifold();
        continue;
      }
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        if (p.getDistance() > kTouchDistance) continue;
        ColliderSlot* sa = SlotOf(oa, p.m_index0);
        ColliderSlot* sb = SlotOf(ob, p.m_index1);
        if (!sa || !sb || sa == sb || !Collides(sa->layer, sb->layer)) continue;
        ContactPoint cp;
        cp.point = V(p.getPositionWorldOnB());
        cp.normal = V(p.m_normalWorldOnB);
        cp.separation = p.getDistance();
        if (sa->id > sb->id) {
          std::swap(sa, sb);
          cp.point = V(p.getPositionWorldOnA());
          cp.normal = -cp.normal;
        }
        cp.thisCollider = sa->collider;
        cp.otherCollider = sb->collider;
        auto [it, fresh] = touching.try_emplace(Key{sa->id, sb->id}, Touch{sa, sb, sa->trigger || sb->trigger, {}});
        it->second.points.push_back(cp);
      }
    }
  }

  void DiffAndDispatch() {
    events.clear();
    for (auto it = pairs.begin(); it != pairs.end();) {
      auto now = touching.find(it->first);
      if (now == touching.end() || now->second.trigger != it->second.trigger) {
        events.push_back({EventKind::Exit, it->second.trigger, it->second.a->collider, it->second.b->collider, {}});
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& [key, t] : touching) {
      auto [it, fresh] = pairs.try_emplace(key, Pair{t.a, t.b, t.trigger});
      events.push_back({fresh ? EventKind::Enter : EventKind::Stay, t.trigger, t.a->collider, t.b->collider,
                        std::move(t.points)});
    }
    touching.clear();
    std::vector<Event> work;
    work.swap(events);
    for (const Event& e : work) Deliver(e);
  }

  // The slot leaves: its partners hear the exit now, while it still exists.
  void ExitPairsOf(ColliderSlot& c) {
    std::vector<Event> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.a == &c || it->second.b == &c) {
        exits.push_back({EventKind::Exit, it->second.trigger, it->second.a->collider, it->second.b->collider, {}});
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
    Collider* self = c.collider;
    for (const Event& e : exits) {
      Collider* other = e.a.Get() == self ? e.b.Get() : e.a.Get();
      if (!other || !other->_slot) continue;
      if (e.trigger) {
        SendTo(*other, [&](Component& comp) { comp.OnTriggerExit(*self); });
      } else {
        Collision col;
        col.collider = self;
        col.rigidbody = c.body ? c.body->body : nullptr;
        col.gameObject = self->gameObject();
        SendTo(*other, [&](Component& comp) { comp.OnCollisionExit(col); });
      }
    }
  }

  template <class T>
  static void SwapRemove(std::vector<std::unique_ptr<T>>& v, T* s) {
    const size_t i = s->index;
    if (i != v.size() - 1) {
      std::swap(v[i], v.back());
      v[i]->index = i;
    }
    v.pop_back();
  }

  // ---- queries

  // The point of a collider nearest to `c` (c itself when inside); false when unknown.
  bool ClosestPoint(const ColliderSlot& s, const btVector3& c, btVector3& out) const {
    const btCollisionShape* shape = s.btShape.get();
    if (!shape || !shape->isConvex()) return false;
    btTransform pose = s.object ? s.object->getWorldTransform()
                                : s.body->rb->getWorldTransform() * s.body->compound->getChildTransform(s.child);
    btSphereShape point(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(shape), &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = btTransform(btQuaternion::getIdentity(), c);
    in.m_transformB = pose;
    btPointCollector result;
    gjk.getClosestPoints(in, result, nullptr);
    if (!result.m_hasResult) return false;
    out = result.m_distance <= 0 ? c : result.m_pointInWorld;
    return true;
  }

  struct Overlap {
    ColliderSlot* slot;
    btVector3 point;
  };

  std::vector<Overlap> Overlaps(const btVector3& center, float radius, const QueryFilter& f, bool firstOnly) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    struct Cb : btCollisionWorld::ContactResultCallback {
      const QueryFilter* f;
      const btCollisionObject* probe;
      std::vector<Overlap>* out;
      bool firstOnly;
      bool needsCollision(btBroadphaseProxy* p) const override {
        return !(firstOnly && !out->empty()) && f->Object(static_cast<const btCollisionObject*>(p->m_clientObject));
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                               const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        const bool probeIsA = w0->getCollisionObject() == probe;
        ColliderSlot* s = probeIsA ? SlotOf(w1->getCollisionObject(), i1) : SlotOf(w0->getCollisionObject(), i0);
        if (!f->Slot(s)) return 0;
        for (const Overlap& o : *out)
          if (o.slot == s) return 0;
        out->push_back({s, probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()});
        return 0;
      }
    } cb;
    std::vector<Overlap> out;
    cb.f = &f;
    cb.probe = &probe;
    cb.out = &out;
    cb.firstOnly = firstOnly;
    world.contactTest(&probe, cb);
    return out;
  }

  RaycastHit Hit(ColliderSlot* s, const btVector3& point, const btVector3& normal, float distance) const {
    RaycastHit h;
    h.collider = s->collider;
    h.point = V(point);
    h.normal = V(normal.fuzzyZero() ? normal : normal.normalized());
    h.distance = distance;
    return h;
  }
};

// ---------------------------------------------------------------- public face

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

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
  const bool trigger = s->trigger && (s->object || s->child >= 0);
  w.Detach(*s);
  if (trigger) --w.triggerColliders;
  c._world = nullptr;
  c._slot = nullptr;
  Impl::SwapRemove(w.colliders, s);
}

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
  if (s.kinematic) s.rb->setActivationState(DISABLE_DEACTIVATION);
  w.world.addRigidBody(s.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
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

void PhysicsWorld::Add(ConfigurableJoint& j) {
  if (j._world) return;
  Impl& w = *_impl;
  auto slot = std::make_unique<JointSlot>();
  slot->joint = &j;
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

void PhysicsWorld::Step(float dt) {
  Impl& w = *_impl;
  if (dt <= 0) return;
  w.lastDt = dt;
  // Bodies first (a kinematic switch may rebuild pairs), then colliders, then joints. The
  // loops index because a rebuild never adds or removes slots.
  for (size_t i = 0; i < w.bodies.size(); ++i) w.SyncBody(*w.bodies[i], dt);
  for (size_t i = 0; i < w.colliders.size(); ++i) w.Sync(*w.colliders[i]);
  for (size_t i = 0; i < w.joints.size(); ++i) w.SyncJoint(*w.joints[i]);
  w.world.stepSimulation(dt, 0, dt);
  for (size_t i = 0; i < w.bodies.size(); ++i) w.WriteBack(*w.bodies[i]);
  w.CollectTouching();
  w.DiffAndDispatch();
}

void PhysicsWorld::ResetPairs() { _impl->pairs.clear(); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit* hit) {
  const float len = glm::length(direction);
  if (len <= 0 || !(maxDistance > 0)) return false;
  const float dist = std::min(maxDistance, kFar);
  const btVector3 from = Bt(origin), to = Bt(origin + direction * (dist / len));
  struct Cb : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    QueryFilter f;
    ColliderSlot* slot = nullptr;
    bool needsCollision(btBroadphaseProxy* p) const override {
      return f.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      ColliderSlot* s = SlotOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
      if (!f.Slot(s)) return m_closestHitFraction;
      slot = s;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  } cb(from, to);
  cb.f = {mask, hitTriggers};
  _impl->world.rayTest(from, to, cb);
  if (!cb.slot) return false;
  if (hit) *hit = _impl->Hit(cb.slot, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * dist);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
  const float len = glm::length(direction);
  if (len <= 0 || !(maxDistance > 0)) return {};
  const float dist = std::min(maxDistance, kFar);
  const btVector3 from = Bt(origin), to = Bt(origin + direction * (dist / len));
  struct Cb : btCollisionWorld::RayResultCallback {
    QueryFilter f;
    const Impl* w;
    btVector3 from, to;
    float dist;
    std::vector<RaycastHit> hits;
    std::vector<ColliderSlot*> slots;
    bool needsCollision(btBroadphaseProxy* p) const override {
      return f.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      ColliderSlot* s = SlotOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
      if (!f.Slot(s)) return m_closestHitFraction;
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      const RaycastHit h = w->Hit(s, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * dist);
      for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == s) {
          if (h.distance < hits[i].distance) hits[i] = h;
          return m_closestHitFraction;
        }
      slots.push_back(s);
      hits.push_back(h);
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;
    }
  } cb;
  cb.f = {mask, hitTriggers};
  cb.w = _impl.get();
  cb.from = from;
  cb.to = to;
  cb.dist = dist;
  _impl->world.rayTest(from, to, cb);
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return std::move(cb.hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                                   bool hitTriggers, bool firstOnly) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  for (const auto& o : _impl->Overlaps(Bt(position), radius, {mask, hitTriggers}, firstOnly)) out.push_back(o.slot->collider);
  return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, LayerMask mask, bool hitTriggers) {
  Impl& w = *_impl;
  std::vector<RaycastHit> hits;
  if (!(radius >= 0)) return hits;
  const float len = glm::length(direction);
  const btVector3 dir = len > 0 ? Bt(direction / len) : btVector3(0, 0, 0);
  const QueryFilter f{mask, hitTriggers};
  // Colliders overlapping the sphere where it starts.
  std::vector<ColliderSlot*> seen;
  for (const auto& o : w.Overlaps(Bt(origin), radius, f, false)) {
    btVector3 p = o.point;
    w.ClosestPoint(*o.slot, Bt(origin), p);
    hits.push_back(w.Hit(o.slot, p, -dir, 0.0f));
    seen.push_back(o.slot);
  }
  const float dist = std::min(maxDistance, kFar);
  if (len <= 0 || !(dist > 1e-6f)) return hits;
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform from(btQuaternion::getIdentity(), Bt(origin));
  const btTransform to(btQuaternion::getIdentity(), Bt(origin) + dir * dist);
  struct Cb : btCollisionWorld::ConvexResultCallback {
    QueryFilter f;
    const Impl* w;
    float dist;
    std::vector<ColliderSlot*>* seen;
    std::vector<RaycastHit>* hits;
    size_t first;
    bool needsCollision(btBroadphaseProxy* p) const override {
      return f.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      ColliderSlot* s = SlotOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
      if (!f.Slot(s)) return 1;
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      const RaycastHit h = w->Hit(s, r.m_hitPointLocal, n, r.m_hitFraction * dist);
      for (size_t i = 0; i < seen->size(); ++i)
        if ((*seen)[i] == s) {
          if (i >= first && h.distance < (*hits)[i].distance) (*hits)[i] = h;
          return 1;
        }
      seen->push_back(s);
      hits->push_back(h);
      return 1;
    }
  } cb;
  cb.f = f;
  cb.w = &w;
  cb.dist = dist;
  cb.seen = &seen;
  cb.hits = &hits;
  cb.first = hits.size();
  w.world.convexSweepTest(&sphere, from, to, cb);
  std::stable_sort(hits.begin() + static_cast<long>(cb.first), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  Impl& w = *_impl;
  w.gravity = Bt(g);
  w.world.setGravity(w.gravity);
  for (auto& b : w.bodies) {
    w.ApplyGravity(*b);
    b->rb->activate(true);
  }
}

Vector3 PhysicsWorld::gravity() const { return V(_impl->gravity); }
size_t PhysicsWorld::bodyCount() const { return _impl->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return _impl->colliders.size(); }
size_t PhysicsWorld::triggerCount() const { return _impl->triggerColliders; }
size_t PhysicsWorld::touchingCount() const { return _impl->pairs.size(); }
void* PhysicsWorld::nativeWorld() { return &_impl->world; }

}  // namespace engine
