#pragma once

// The physics world's own parts, shared by the files that implement it and private to
// them: the slots that stand for components in Bullet, the glue that filters and dispatches
// Bullet's pairs, and the world's state. Each concept lives in its own file:
//   PhysicsWorld.cpp   the world's life, the step, gravity and counts
//   BulletFilter.cpp   pair rules, material combine, the dispatcher and the dragged world
//   WorldBodies.cpp    bodies: mass, switches, pose sync and the public body calls
//   WorldShapes.cpp    colliders: shape building, attaching to bodies, following edits
//   WorldJoints.cpp    joints and their drives
//   WorldContacts.cpp  contact bookkeeping and the delivery of enter/stay/exit
//   WorldQueries.cpp   rays, overlaps and sweeps

#include "engine/physics/BulletHeaders.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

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
  float stillTime = 0.0f;  // [s] a kinematic body's time since it last moved
};

// A kinematic body that has not moved for this long sleeps (Bullet's own resting time).
constexpr float kKinematicSleepTime = 2.0f;

// A mesh's triangles and their tree at one scale, shared by every collider that has them
// (ground segments repeat a few meshes all along the line, buildings their models):
// building the tree costs some hundreds of microseconds, which each segment streaming in
// would otherwise spend in its first frame. Each collider wraps it in its own scaled shape
// (unit scale) that carries the collider's slot.
struct SharedMesh {
  std::shared_ptr<const CollisionMesh> mesh;
  Vector3 scale{1.0f};
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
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
  uint32_t collideBits = ~0u;  // the layers its layer collides with, from the world's matrix
  uint64_t stamp = ~0ull;
  std::shared_ptr<SharedMesh> sharedMesh;  // before the shape that wraps it, so it goes after
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // own object, when not a compound child
  int child = -1;                             // index in the body's compound
  uint64_t movedStep = 0;  // the last step its own object was built or moved for
};

struct JointSlot {
  ConfigurableJoint* joint = nullptr;
  size_t index = 0;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodySlot* a = nullptr;
  BodySlot* b = nullptr;
};

// Helpers and Bullet glue of the world's files.
namespace physics_world {

constexpr float kFar = 1e5f;           // "unlimited" query length
constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Q(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakePose(const Vector3& p, const Quaternion& q) { return btTransform(Bt(q), Bt(p)); }
// Whether two colliders' layers meet under the world's matrix (as last applied to them).
inline bool Collides(const ColliderSlot& a, const ColliderSlot& b) { return (a.collideBits >> b.layer) & 1u; }
inline int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

inline std::shared_ptr<PhysicMaterial> DefaultMaterial() {
  static auto m = std::make_shared<PhysicMaterial>();
  return m;
}

ColliderSlot* SlotOf(const btCollisionObject* o, int index);

// Per-child layer filter inside compounds: shapes carry their collider slot.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1);

// Friction and bounce of each contact from both colliders' materials and combine rules.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1);

// Object-level facts used by the pair rules.
struct Side {
  bool valid = false, trigger = false, hasBody = false, dynamic = false;
  const BodySlot* body = nullptr;
  uint32_t layerBits = 0, collideBits = 0;
};

Side SideOf(const btCollisionObject* o);

// Whether two objects meet at all: triggers need a body on one side, solid contacts a
// dynamic body; one body never meets itself; the layer matrix decides the rest.
bool Interacts(const btCollisionObject* a, const btCollisionObject* b);

struct OverlapFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Whether a collider takes part in this step: its body is awake (not sleeping), or, with
// no body, it was moved this step. Pairs where neither side does are left as they were:
// Bullet does not test them and the contact bookkeeping keeps them without a word.
bool Awake(const ColliderSlot& c, uint64_t step);
bool Awake(const btCollisionObject* o, uint64_t step);

struct Dispatcher : btCollisionDispatcher {
  using btCollisionDispatcher::btCollisionDispatcher;
  const uint64_t* step = nullptr;  // the world's step count
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Applies drag as v *= 1 / (1 + drag * dt) where Bullet would apply its own damping
// (after the previous step's forces, before this step's solve).
struct World : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void predictUnconstraintMotion(btScalar dt) override;
};

// Query filters shared by rays, overlaps and sweeps (WorldQueries.cpp).
struct QueryFilter;

}  // namespace physics_world

using namespace physics_world;

// ---------------------------------------------------------------- the world

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  // Box against triangle only: a box meeting a single triangle gets a whole face of
  // contacts in its first step, not one point it would pivot on (a bar landing flat across
  // a ground seam stays flat). Every other convex pair keeps Bullet's one new point per
  // step, which costs a third as much and is all a capsule or sphere needs.
  btGjkEpaPenetrationDepthSolver boxTriangleSolver;
  btConvexConvexAlgorithm::CreateFunc boxTriangle{&boxTriangleSolver};
  Dispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  OverlapFilter filter;
  World world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;
  btVector3 gravity;
  // Row i: the layers that layer i collides with (symmetric). Every pair collides at first.
  std::array<uint32_t, kLayerCount> matrix;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<JointSlot>> joints;
  // How many registered bodies each object holds, so finding a collider's body looks only
  // at the components of objects that have one (a moving collider asks every step).
  std::unordered_map<const GameObject*, int> bodyObjects;
  std::vector<std::weak_ptr<SharedMesh>> sharedMeshes;  // live ones; see SharedMesh
  std::vector<std::shared_ptr<SharedMesh>> preparedMeshes;  // kept for the world's life
  uint64_t nextId = 1;
  size_t triggerColliders = 0;
  float lastDt = 0.02f;

  using Key = std::pair<uint64_t, uint64_t>;
  // The pairs touching now, sorted by key: kept across steps to tell enter, stay and exit.
  struct Pair {
    Key key;
    ColliderSlot* a;
    ColliderSlot* b;
    bool trigger;
  };
  std::vector<Pair> pairs, nextPairs;

  // This step's contact points of awake pairs, sorted by (key, order found) and grouped by
  // pair. Every buffer here keeps its storage from step to step: nothing is allocated in
  // a steady state.
  struct Found {
    Key key;
    uint32_t order;
    ColliderSlot* a;
    ColliderSlot* b;
    ContactPoint point;  // seen from a
  };
  std::vector<Found> found;
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    bool trigger;
    Ref<Collider> a, b;
    uint32_t first = 0, count = 0;  // its points in eventPoints
  };
  std::vector<Event> events, work;
  std::vector<ContactPoint> eventPoints;
  // What Deliver hands the two sides, kept for their contact lists' storage (a handler
  // whose own physics work delivers again gets fresh ones).
  Collision deliverA, deliverB;
  int delivering = 0;
  uint64_t stepCount = 0;

  explicit Impl(const PhysicsSettings& settings);
  ~Impl();

  // ---- bodies

  BodySlot* FindBody(const Collider& c) const;
  btTransform BodyPose(const BodySlot& b) const;
  void UpdateMass(BodySlot& b);
  void UpdateReach(BodySlot& b);
  void ApplyGravity(BodySlot& b);
  void ApplyKinematic(BodySlot& b);
  void ApplyFreeze(BodySlot& b);
  void RecordPose(BodySlot& b);
  void CompoundChanged(BodySlot& b);
  void RefreshBodyLayers(BodySlot& b);
  void Wake(BodySlot& b);
  // The matrix changed: every collider and body already in the world follows it.
  void MatrixChanged();

  // ---- colliders

  btTransform ColliderPose(const ColliderSlot& c, bool inCompound) const;
  std::unique_ptr<btCollisionShape> MakeShape(ColliderSlot& c);
  std::shared_ptr<SharedMesh> ShareMesh(const std::shared_ptr<const CollisionMesh>& mesh, const Vector3& scale);
  void Detach(ColliderSlot& c);
  void Build(ColliderSlot& c);
  void Rebuild(ColliderSlot& c);
  void Sync(ColliderSlot& c);
  void ReattachBelow(GameObject* root);

  // ---- body sync

  void SyncBody(BodySlot& b, float dt);
  void WriteBack(BodySlot& b);

  // ---- joints

  void DestroyJoint(JointSlot& j);
  void BuildJoint(JointSlot& j);
  void ApplyDrives(JointSlot& j);
  void SyncJoint(JointSlot& j);
  void DropJointsOf(const BodySlot* b);

  // ---- events

  static void Call(GameObject* g, const std::function<void(Component&)>& fn);
  static void SendTo(Collider& self, const std::function<void(Component&)>& fn);
  static Vector3 VelocityOf(const Collider& c);
  void Deliver(const Event& e);
  void CollectTouching();
  void DiffAndDispatch();
  void ExitPairsOf(ColliderSlot& c);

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

  bool ClosestPoint(const ColliderSlot& s, const btVector3& c, btVector3& out) const;

  struct Overlap {
    ColliderSlot* slot;
    btVector3 point;
  };
  void Overlaps(const btVector3& center, float radius, const QueryFilter& f, bool firstOnly, std::vector<Overlap>& out);
  std::vector<Overlap> overlaps;  // the sphere queries' buffer, kept from call to call
  RaycastHit Hit(ColliderSlot* s, const btVector3& point, const btVector3& normal, float distance) const;
};

}  // namespace engine
