#pragma once
// A box collider: `size` edge lengths around `center`, both in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0.0f};
  Vector3 size{1.0f};  // [Units: wu] [Limit: > 0]

  ColliderShape Shape() const override;
};

}  // namespace engine
