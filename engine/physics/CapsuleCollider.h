#pragma once
// A capsule collider: a cylinder with round caps along one local axis, `height` tip to tip
// (caps included; never less than twice the radius).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;  // [Units: wu] [Limit: > 0]
  float height = 2.0f;  // [Units: wu] [Limit: >= 2 * radius]
  int direction = 1;    // 0 = x, 1 = y, 2 = z

  ColliderShape Shape() const override;
};

}  // namespace engine
