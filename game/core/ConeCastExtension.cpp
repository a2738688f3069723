#include "game/core/ConeCastExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace game {

float ConeCastExtension::AngleTo(const Vector3& direction, const Vector3& v) {
  // Doubles, so a hit point at the origin (s = 0) is told apart from a tiny one.
  const double d2 = glm::dot(direction, direction), v2 = glm::dot(v, v);
  const double s = std::sqrt(d2 * v2);
  if (s < 1e-15) return 0.0f;
  const double c = std::clamp(static_cast<double>(glm::dot(direction, v)) / s, -1.0, 1.0);
  return static_cast<float>(std::acos(c)) * 57.29578f;
}

std::vector<engine::RaycastHit> ConeCastExtension::ConeCastAll(const Vector3& origin, float maxRadius,
                                                               const Vector3& direction, float maxDistance,
                                                               float coneAngle) {
  // The start moves back along world z, whatever the direction.
  const Vector3 start(origin.x, origin.y, origin.z - maxRadius);
  const auto hits = engine::Physics::SphereCastAll(start, maxRadius, direction, maxDistance);
  std::vector<engine::RaycastHit> inside;
  for (const engine::RaycastHit& hit : hits) {
    if (auto* r = hit.collider->GetComponent<engine::MeshRenderer>()) r->material()->SetColor(engine::Color(1, 1, 1, 1));
    if (AngleTo(direction, hit.point - origin) < coneAngle) inside.push_back(hit);
  }
  return inside;
}

}  // namespace game
