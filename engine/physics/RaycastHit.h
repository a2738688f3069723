#pragma once
// One result of a ray or sphere-sweep query.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.0f};   // world position of the hit
  Vector3 normal{0.0f};  // unit surface normal at the hit
  float distance = 0.0f;  // along the query's direction from its origin; 0 for start overlaps

  // The collider's attached body (nullptr for a static collider or no hit).
  RigidBody* rigidbody() const;
  // The collider's transform (nullptr for no hit).
  Transform* transform() const;
};

}  // namespace engine
