#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace physics_world {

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

}  // namespace physics_world

// ---------------------------------------------------------------- queries

// The point of a collider nearest to `c` (c itself when inside); false when unknown.
bool PhysicsWorld::Impl::ClosestPoint(const ColliderSlot& s, const btVector3& c, btVector3& out) const {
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

std::vector<PhysicsWorld::Impl::Overlap> PhysicsWorld::Impl::Overlaps(const btVector3& center, float radius, const QueryFilter& f, bool firstOnly) {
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

RaycastHit PhysicsWorld::Impl::Hit(ColliderSlot* s, const btVector3& point, const btVector3& normal, float distance) const {
  RaycastHit h;
  h.collider = s->collider;
  h.point = V(point);
  h.normal = V(normal.fuzzyZero() ? normal : normal.normalized());
  h.distance = distance;
  return h;
}

// ---------------------------------------------------------------- public face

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

}  // namespace engine
