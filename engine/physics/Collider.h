#pragma once
// The base of every collider: the shape a game object has in the physics world.
//
// A collider belongs to the nearest enabled RigidBody on its object or its parents (its
// attached body) and moves with it; several solid colliders of one body form one compound
// shape. A collider with no body is static: it stays where its transform puts it (moving the
// transform moves it). A trigger collider (`isTrigger`) pushes nothing away and reports
// OnTriggerEnter / Stay / Exit instead of contacts. Its layer is its object's layer; which
// layers meet is the collision matrix of Physics.
//
// Hooks used: OnEnable / OnDisable add it to and remove it from the world. Fields are read
// at the start of every physics step, so changes (trigger switch, size, layer, material)
// take effect from the next step. The shape uses the object's world scale.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
struct ColliderSlot;
struct CollisionMesh;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a collider looks like, in its object's local space before scaling. The world
// compares it each step to notice edits.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0.0f};
  Vector3 size{1.0f};   // box: full edge lengths
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: tip to tip, caps included
  int direction = 1;    // capsule: axis 0 = x, 1 = y, 2 = z
  std::shared_ptr<const CollisionMesh> mesh;

  bool operator==(const ColliderShape& o) const {
    return kind == o.kind && center == o.center && size == o.size && radius == o.radius &&
           height == o.height && direction == o.direction && mesh == o.mesh;
  }
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  // Shared, see PhysicMaterial; empty: the default material.
  std::shared_ptr<PhysicMaterial> material;

  // The nearest active and enabled RigidBody on this object or its parents, or nullptr.
  RigidBody* attachedRigidBody() const;
  // This collider's shape (the subclasses fill it from their fields).
  virtual ColliderShape Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Whether Shape() would equal `s`; the world asks every step, so subclasses whose shape
  // holds shared data compare without copying it.
  virtual bool HasShape(const ColliderShape& s) const { return Shape() == s; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  ColliderSlot* _slot = nullptr;
};

}  // namespace engine
