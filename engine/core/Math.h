#pragma once
// The engine's vector, rotation and colour types.
//
// World space: +x right, +y up, +z forward (the rail line runs along +z at x = 0).
// Rotations are quaternions; Euler angles are in degrees, yaw about +y, pitch about +x,
// roll about +z, applied z first, then x, then y. A positive pitch looks down.
// Colours are four floats (r, g, b, a) from 0 to 1.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // .r .g .b .a

namespace Mathf {
inline constexpr float PI = 3.1415927f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 57.29578f;
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  float d = target - current;
  if (d <= maxDelta && d >= -maxDelta) return target;
  return current + (d > 0 ? maxDelta : -maxDelta);
}
}  // namespace Mathf

// A rotation from Euler angles in degrees (z, then x, then y).
Quaternion EulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (the inverse of the above).
Vector3 QuaternionToEuler(const Quaternion& q);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

}  // namespace engine
