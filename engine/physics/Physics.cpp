/*
 * Static front for the current engine's physics world. Each call finds the world and forwards to
 * it, queries after settling their trigger choice. With no module, queries report nothing,
 * commands do nothing and getters answer with defaults.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Turns the three-way choice into a yes or no: with UseGlobal and queriesHitTriggers false,
// triggers are skipped; Collide reports them whatever the switch says.
bool HitTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}
// Fetched anew for each call, since the module changes with Engine::current; a stored pointer
// could outlive its world.
PhysicsWorld* World() {
  PhysicsModule* m = PhysicsModule::instance();
  return m ? &m->world() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = World();
  // Without a world the && stops early and the caller's hit keeps its old contents, so read it
  // only after true.
  return w && w->Raycast(origin, direction, maxDistance, mask, HitTriggers(triggers), &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = World();
  return w ? w->RaycastAll(origin, direction, maxDistance, mask, HitTriggers(triggers)) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphere(position, radius, mask, HitTriggers(triggers)) : std::vector<Collider*>{};
}

void Physics::PrepareMesh(const std::shared_ptr<const CollisionMesh>& mesh) {
  if (PhysicsWorld* w = World()) w->PrepareMesh(mesh);
}

bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = World();
  return w && w->CheckSphere(position, radius, mask, HitTriggers(triggers));
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = World();
  return w ? w->SphereCastAll(origin, radius, direction, maxDistance, mask, HitTriggers(triggers))
           : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  PhysicsWorld* w = World();
  // The world reports what collides, so ignoring is the absence of b from a's mask: if layer 3's
  // mask lacks 5, the pair (3, 5) gives true.
  return w && !w->CollisionMaskOf(a).Contains(b);
}

LayerMask Physics::CollisionMaskOf(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  PhysicsWorld* w = World();
  // All layers, to agree with GetIgnoreLayerCollision, which answers false when no world exists.
  return w ? w->CollisionMaskOf(layer) : LayerMask::All();
}

void Physics::ResetLayerCollisions() {
  if (PhysicsWorld* w = World()) w->ResetLayerCollisions();
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = World();
  // Without a world the value comes from default-built settings, so an earlier SetGravity, which
  // had no world to change, leaves no trace.
  return w ? w->gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const Vector3& g) {
  if (PhysicsWorld* w = World()) w->SetGravity(g);
}

}  // namespace engine
