/*
 * Answers ray, sphere overlap and sphere sweep queries against the Bullet world. Filtering has two
 * stages: QueryFilter::Object discards whole collision objects early, then QueryFilter::Slot
 * judges the single collider that was hit, since one body can carry many. Overlaps does the sphere
 * test for OverlapSphere, CheckSphere and the start of SphereCastAll. These three share the
 * world's `overlaps` buffer, which each call clears, so results are copied out before returning
 * and the queries must not run at the same time on one world.
 */
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace physics_world {

// Query filters shared by rays, overlaps and sweeps.
struct QueryFilter {
  LayerMask mask;
  bool triggers;
  // Object to leave out of the results; null leaves out none.
  const btCollisionObject* self = nullptr;

  // Coarse test for a whole object: one layer bit in common with the mask is enough, so a hit
  // still has to pass Slot.
  bool Object(const btCollisionObject* o) const {
    if (o == self) return false;
    const Side s = SideOf(o);
    if (!s.valid) return false;
    if (s.trigger && !triggers) return false;
    return (s.layerBits & mask.value) != 0;
  }
  // Final test on the collider's own layer and trigger flag; a null slot is refused.
  bool Slot(const ColliderSlot* c) const {
    return c && mask.Contains(c->layer) && (triggers || !c->trigger);
  }
};

}  // namespace physics_world

// ---------------------------------------------------------------- queries

// The point of a collider nearest to `c` (c itself when inside); false when unknown.
bool PhysicsWorld::Impl::ClosestPoint(const ColliderSlot& s, const btVector3& c, btVector3& out) const {
  // GJK needs a convex shape, so a mesh gives false and `out` is left untouched.
  const btCollisionShape* shape = s.btShape.get();
  if (!shape || !shape->isConvex()) return false;
  // A collider with its own collision object has its pose there; otherwise it is a child of its
  // body's compound, and the two transforms are combined.
  btTransform pose = s.object ? s.object->getWorldTransform()
                              : s.body->rb->getWorldTransform() * s.body->compound->getChildTransform(s.child);
  // A sphere of radius zero stands for the point itself.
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
  // Zero or negative distance means the point is on or inside the shape, so it is its own nearest
  // point.
  out = result.m_distance <= 0 ? c : result.m_pointInWorld;
  return true;
}

namespace {
// Whether a sphere (its margin is its radius) overlaps a convex shape: the point of the
// shape nearest the sphere's centre when it does. Bullet's GJK on the stack, as its own
// convex pair test runs it; nothing is allocated.
bool SphereMeetsConvex(const btSphereShape& sphere, const btVector3& center, const btConvexShape& shape,
                       const btTransform& pose, btVector3& point) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  // The sphere goes first and the shape second because Bullet reports the contact point on the
  // second one.
  btGjkPairDetector gjk(&sphere, &shape, &simplex, &epa);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = btTransform(btQuaternion::getIdentity(), center);
  in.m_transformB = pose;
  btPointCollector result;
  gjk.getClosestPoints(in, result, nullptr);
  // GJK also gives a result for separated shapes, so the sign of the distance decides; exact
  // touching counts as an overlap.
  if (!result.m_hasResult || result.m_distance > 0) return false;
  point = result.m_pointInWorld;
  return true;
}

// The same against the triangles of a mesh near the sphere (in the mesh's own space).
struct SphereTriangles : btTriangleCallback {
  const btSphereShape* sphere;
  btVector3 center;  // in the mesh's space
  bool hit = false;
  btVector3 point;
  void processTriangle(btVector3* t, int, int) override {
    // Bullet offers no way to stop the triangle walk, so once one triangle is hit the rest return
    // at once.
    if (hit) return;
    btTriangleShape triangle(t[0], t[1], t[2]);
    triangle.setMargin(0.0f);  // a mesh's triangles are its surface, as the pair test takes them
    // The triangle's corners are already in the mesh's space, as is the centre, hence the identity
    // pose.
    hit = SphereMeetsConvex(*sphere, center, triangle, btTransform::getIdentity(), point);
  }
};
}  // namespace

// Colliders overlapping a sphere, each once with the point of it nearest the centre, in
// `out` (cleared first). The broadphase finds the candidates and each collider's shape is
// tested on the stack: Bullet's contactTest would build and free a pair algorithm (and
// its arrays) for every candidate, a few heap allocations each time a controller checks
// its ground.
void PhysicsWorld::Impl::Overlaps(const btVector3& center, float radius, const QueryFilter& f, bool firstOnly,
                                  std::vector<Overlap>& out) {
  out.clear();
  // A radius of zero is allowed by the callers and becomes a tiny sphere here.
  const btSphereShape sphere(std::max(radius, 1e-4f));
  struct Cb : btBroadphaseAabbCallback {
    const QueryFilter* f;
    const btSphereShape* sphere;
    btVector3 center;
    bool firstOnly;
    std::vector<Overlap>* out;
    void Test(ColliderSlot* s, const btCollisionShape* shape, const btTransform& pose) {
      if (!f->Slot(s)) return;
      // Several children or callbacks may lead to the same collider; it is listed only once.
      for (const Overlap& o : *out)
        if (o.slot == s) return;
      btVector3 point;
      bool hit = false;
      if (shape->isConvex()) {
        hit = SphereMeetsConvex(*sphere, center, *static_cast<const btConvexShape*>(shape), pose, point);
      } else if (shape->isConcave()) {
        SphereTriangles tris;
        tris.sphere = sphere;
        // The mesh is searched in its own space, so the centre is moved there. A btTransform has
        // no scale, so the radius stays the same.
        tris.center = pose.invXform(center);
        const btVector3 r(sphere->getRadius(), sphere->getRadius(), sphere->getRadius());
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&tris, tris.center - r, tris.center + r);
        hit = tris.hit;
        // Back to world space; the value is used only when there was a hit.
        point = pose * tris.point;
      }
      if (hit) out->push_back({s, point});
    }
    bool process(const btBroadphaseProxy* p) override {
      // Tested on entry as well as through the return value, so once a collider is found further
      // candidates cost almost nothing even if the broadphase keeps calling.
      if (firstOnly && !out->empty()) return false;
      const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
      if (!f->Object(o)) return true;
      const btCollisionShape* shape = o->getCollisionShape();
      if (shape->isCompound()) {
        // Only the children whose boxes meet the sphere's (a body such as the train has
        // dozens); GJK on each of the rest would cost more than the whole pair test.
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const btVector3 r(sphere->getRadius(), sphere->getRadius(), sphere->getRadius());
        const btVector3 lo = center - r, hi = center + r;
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
          const btTransform pose = o->getWorldTransform() * compound->getChildTransform(i);
          btVector3 childLo, childHi;
          compound->getChildShape(i)->getAabb(pose, childLo, childHi);
          if (!TestAabbAgainstAabb2(lo, hi, childLo, childHi)) continue;
          Test(SlotOf(o, i), compound->getChildShape(i), pose);
          if (firstOnly && !out->empty()) return false;
        }
      } else {
        // An object that is not a compound has no child index, hence -1.
        Test(SlotOf(o, -1), shape, o->getWorldTransform());
      }
      return true;
    }
  } cb;
  cb.f = &f;
  cb.sphere = &sphere;
  cb.center = center;
  cb.firstOnly = firstOnly;
  cb.out = &out;
  const btVector3 r(sphere.getRadius(), sphere.getRadius(), sphere.getRadius());
  // The search box encloses the sphere: centre (0, 1, 0) with radius 0.5 covers y from 0.5 to 1.5.
  // Its corners hold things the sphere misses, which is why each shape is tested as well.
  world.getBroadphase()->aabbTest(center - r, center + r, cb);
}

RaycastHit PhysicsWorld::Impl::Hit(ColliderSlot* s, const btVector3& point, const btVector3& normal, float distance) const {
  RaycastHit h;
  h.collider = s->collider;
  h.point = V(point);
  // A zero normal is passed on as it is, since normalizing it would divide by zero. SphereCastAll
  // produces one when its direction is zero.
  h.normal = V(normal.fuzzyZero() ? normal : normal.normalized());
  h.distance = distance;
  return h;
}

// ---------------------------------------------------------------- public face

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           bool hitTriggers, RaycastHit* hit) {
  const float len = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is refused too.
  if (len <= 0 || !(maxDistance > 0)) return false;
  // An infinite distance is cut to kFar to keep the end point finite.
  const float dist = std::min(maxDistance, kFar);
  // The direction need not be unit length: (0, 0, 2) with a distance of 10 is scaled by 10 / 2 = 5
  // and ends 10 units along z.
  const btVector3 from = Bt(origin), to = Bt(origin + direction * (dist / len));
  struct Cb : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    QueryFilter f;
    ColliderSlot* slot = nullptr;
    // Replaces Bullet's own group and mask test with the query's filter.
    bool needsCollision(btBroadphaseProxy* p) const override {
      return f.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      ColliderSlot* s = SlotOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
      // Returning the fraction unchanged leaves the ray at its present length, so a refused
      // collider does not hide those behind it.
      if (!f.Slot(s)) return m_closestHitFraction;
      // The base class shortens the ray at each accepted hit, so the last slot stored belongs to
      // the nearest collider.
      slot = s;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
  } cb(from, to);
  cb.f = {mask, hitTriggers};
  _impl->world.rayTest(from, to, cb);
  if (!cb.slot) return false;
  // The hit fraction is turned into units along the ray: 0.25 of a 10 unit ray is 2.5.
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
    // Runs parallel to `hits` during the walk: slots[i] is the collider of hits[i].
    std::vector<ColliderSlot*> slots;
    bool needsCollision(btBroadphaseProxy* p) const override {
      return f.Object(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    // m_closestHitFraction is never lowered here, so the ray keeps its full length and colliders
    // behind the first one are reported too.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      ColliderSlot* s = SlotOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
      if (!f.Slot(s)) return m_closestHitFraction;
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      const RaycastHit h = w->Hit(s, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * dist);
      for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == s) {
          // A mesh can be hit in several triangles; only the nearest hit for each collider is
          // kept.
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
  // Sorting breaks the match between `hits` and `slots`, so it must come after the walk. Hits at
  // equal distance keep the order in which they were found.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  // A member of a local object is not moved on return by itself; without std::move the vector
  // would be copied.
  return std::move(cb.hits);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                                   bool hitTriggers, bool firstOnly) {
  std::vector<Collider*> out;
  // Refuses negative and NaN radii but lets zero through.
  if (!(radius >= 0)) return out;
  std::vector<Impl::Overlap>& found = _impl->overlaps;
  _impl->Overlaps(Bt(position), radius, {mask, hitTriggers}, firstOnly, found);
  for (const auto& o : found) out.push_back(o.slot->collider);
  return out;
}

bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, LayerMask mask, bool hitTriggers) {
  if (!(radius >= 0)) return false;
  // Asks for the first match only, as one collider is enough to answer.
  _impl->Overlaps(Bt(position), radius, {mask, hitTriggers}, true, _impl->overlaps);
  return !_impl->overlaps.empty();
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, LayerMask mask, bool hitTriggers) {
  Impl& w = *_impl;
  std::vector<RaycastHit> hits;
  if (!(radius >= 0)) return hits;
  const float len = glm::length(direction);
  // A zero direction still reports the starting overlaps, but with zero normals and no sweep.
  const btVector3 dir = len > 0 ? Bt(direction / len) : btVector3(0, 0, 0);
  const QueryFilter f{mask, hitTriggers};
  // Colliders overlapping the sphere where it starts.
  std::vector<ColliderSlot*> seen;
  w.Overlaps(Bt(origin), radius, f, false, w.overlaps);
  for (const auto& o : w.overlaps) {
    btVector3 p = o.point;
    // Replaces the point for convex colliders; on failure `p` keeps the one found by the overlap
    // test, as happens with meshes.
    w.ClosestPoint(*o.slot, Bt(origin), p);
    // These colliders have no surface facing the sweep, so the normal is set against the direction
    // and the distance is 0.
    hits.push_back(w.Hit(o.slot, p, -dir, 0.0f));
    // `seen` and `hits` must grow together, because the sweep uses an index in one to reach the
    // other.
    seen.push_back(o.slot);
  }
  const float dist = std::min(maxDistance, kFar);
  // A negative, tiny or NaN distance leaves nothing to sweep, so only the starting overlaps are
  // returned.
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
      // m_closestHitFraction stays at 1 throughout, so neither refused nor accepted hits shorten
      // the sweep.
      if (!f.Slot(s)) return 1;
      const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Despite its name, Bullet gives m_hitPointLocal in world space for convex sweeps, so it
      // needs no transform.
      const RaycastHit h = w->Hit(s, r.m_hitPointLocal, n, r.m_hitFraction * dist);
      for (size_t i = 0; i < seen->size(); ++i)
        if ((*seen)[i] == s) {
          // Entries before `first` are starting overlaps and keep their distance of 0. With two of
          // them, `first` is 2: a new hit on entry 1 is ignored, while entry 2 at 3.0 is replaced
          // by a hit at 1.5.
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
  // Must be read after the overlaps are stored and before the sweep adds its own hits.
  cb.first = hits.size();
  w.world.convexSweepTest(&sphere, from, to, cb);
  // Only the swept part is sorted; the starting overlaps already stand in front with distance 0.
  std::stable_sort(hits.begin() + static_cast<long>(cb.first), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
