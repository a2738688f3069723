#pragma once
// ConeCastAll: the colliders hit inside a cone, from a sphere sweep whose hits are filtered
// by their angle to the cone's axis. A stateless query helper; no game code calls it yet.
// Every object the sweep touches has its renderer's material turned opaque white, inside
// the cone or not (objects without a renderer are left alone).
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class ConeCastExtension {
 public:
  using Vector3 = engine::Vector3;

  // Sweeps a sphere of `maxRadius` from (origin.x, origin.y, origin.z - maxRadius) along
  // `direction` for `maxDistance` against the default raycast layers and keeps, in sweep
  // order, the hits whose angle to `direction` seen from `origin` is below `coneAngle`
  // (degrees, the half-angle). `direction` need not be normalised.
  static std::vector<engine::RaycastHit> ConeCastAll(const Vector3& origin, float maxRadius, const Vector3& direction,
                                                     float maxDistance, float coneAngle);

  // The angle in degrees between `direction` and `v`; 0 when either is (nearly) zero.
  static float AngleTo(const Vector3& direction, const Vector3& v);
};

}  // namespace game
