#pragma once
// Queries of the current scene's physics world and the layer collision matrix.
//
// Every query takes a layer mask (a collider counts when its object's layer is in it) and a
// trigger choice (UseGlobal follows `queriesHitTriggers`). Without a physics module the
// queries find nothing.
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct CollisionMesh;

class Physics {
 public:
  // A length for "as far as it goes".
  static constexpr float Infinity = 1e30f;
  // Whether queries with QueryTriggerInteraction::UseGlobal report triggers.
  static inline bool queriesHitTriggers = true;

  // The first collider along the ray within maxDistance. The direction need not be normalised.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      LayerMask mask = LayerMask::DefaultRaycastLayers(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, one hit each, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Infinity,
                                            LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              LayerMask mask = LayerMask::All(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether any collider touches or lies inside the sphere.
  static bool CheckSphere(const Vector3& position, float radius,
                          LayerMask mask = LayerMask::DefaultRaycastLayers(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider a sphere meets when swept from `origin` along `direction` for
  // `maxDistance`, one hit each. Colliders that already overlap the sphere at the start come
  // first with distance 0, the normal opposite to the sweep and, as point, the point of the
  // collider nearest to the sphere's centre; so a sweep of length 0 lists the overlapping
  // colliders with real points. The swept hits follow, nearest first.
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = Infinity,
                                               LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix of the current engine's world: every pair collides in a new
  // world unless its PhysicsSettings say otherwise; a change acts on what is already in the
  // world. Without a physics module, nothing is set and every pair collides.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // The layers that `layer` collides with.
  static LayerMask CollisionMaskOf(int layer);
  // Every pair collides again.
  static void ResetLayerCollisions();

  // Builds the current world's triangles and tree for a collision mesh now, kept for the
  // world's life, so the first mesh collider with it costs nothing more than the next
  // (building the tree takes a frame's worth of time). For content that streams in.
  static void PrepareMesh(const std::shared_ptr<const CollisionMesh>& mesh);

  // The current world's gravity (a new world starts from its PhysicsSettings).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
};

}  // namespace engine
