#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Quaternion EulerToQuaternion(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vector3 QuaternionToEuler(const Quaternion& q) {
  // For R = Ry * Rx * Rz: forward = (cx*sy, -sx, cx*cy), right.y = sz*cx, up.y = cz*cx.
  const Vector3 f = q * Vector3(0, 0, 1);
  const Vector3 r = q * Vector3(1, 0, 0);
  const Vector3 u = q * Vector3(0, 1, 0);
  const float sx = glm::clamp(-f.y, -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: roll and yaw share an axis; put it all in yaw.
    z = 0.0f;
    y = std::atan2(-r.z, r.x);
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);  // forward parallel to up
  if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
