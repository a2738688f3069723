#pragma once
// The Bullet world behind the physics components (engine types only; Bullet stays in the
// .cpp). Components register themselves while active; the module steps it. Game code uses
// the components and Physics, not this.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

namespace engine {

class ConfigurableJoint;
struct PhysicsSettings;

class PhysicsWorld {
 public:
  // A world starts from `settings`: its gravity and its layer matrix belong to it, so a new
  // world (a new engine) never sees what an earlier one was told.
  explicit PhysicsWorld(const PhysicsSettings& settings);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- membership (called by the components' OnEnable / OnDisable) ---
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(RigidBody& b);
  void Remove(RigidBody& b);
  void Add(ConfigurableJoint& j);
  void Remove(ConfigurableJoint& j);

  // --- body state, immediate ---
  Vector3 Velocity(const RigidBody& b) const;
  void SetVelocity(RigidBody& b, const Vector3& v);
  Vector3 AngularVelocity(const RigidBody& b) const;
  void SetAngularVelocity(RigidBody& b, const Vector3& w);
  void AddForce(RigidBody& b, const Vector3& f, ForceMode mode);
  void AddTorque(RigidBody& b, const Vector3& t, ForceMode mode);
  void Pose(const RigidBody& b, Vector3& position, Quaternion& rotation) const;
  bool IsSleeping(const RigidBody& b) const;
  void WakeUp(RigidBody& b);

  // --- the step: sync in, simulate, sync out, dispatch events ---
  void Step(float dt);
  // Forgets the pairs held across steps (after a scene swap).
  void ResetPairs();

  // --- queries ---
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
               bool hitTriggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     LayerMask mask, bool hitTriggers);
  std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, LayerMask mask, bool hitTriggers,
                                       bool firstOnly = false);
  // Builds and keeps the triangles and tree of a collision mesh at unit scale (see
  // Physics::PrepareMesh).
  void PrepareMesh(const std::shared_ptr<const CollisionMesh>& mesh);
  // Whether any collider overlaps the sphere (allocates nothing).
  bool CheckSphere(const Vector3& position, float radius, LayerMask mask, bool hitTriggers);
  std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance, LayerMask mask, bool hitTriggers);

  void SetGravity(const Vector3& g);
  Vector3 gravity() const;

  // --- the layer collision matrix; a change acts on everything already in the world ---
  // Gravity and the matrix as `settings` state them (the matrix reset first).
  void Apply(const PhysicsSettings& settings);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  void ResetLayerCollisions();
  // The layers that `layer` collides with.
  LayerMask CollisionMaskOf(int layer) const;

  size_t bodyCount() const;
  size_t colliderCount() const;
  size_t triggerCount() const;
  size_t touchingCount() const;
  // The btDiscreteDynamicsWorld, for benchmarks that compare against Bullet itself.
  void* nativeWorld();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
