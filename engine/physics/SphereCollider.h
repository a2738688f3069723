#pragma once
// A sphere collider of `radius` around `center` (object local space; the largest scale
// axis scales the radius).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;  // [Units: wu] [Limit: > 0]

  ColliderShape Shape() const override;
};

}  // namespace engine
