/*
 * Converts between world, viewport and screen points for a perspective camera, and picks the
 * camera the frame is drawn from. Points going to the screen are first made relative to the eye,
 * then rotated and projected; rays run the other way, from the field of view back into the world.
 * Enabling and disabling a camera keeps the live list that main() searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"

namespace engine {

float Camera::aspect() const {
  if (aspectOverride > 0.0f) return aspectOverride;
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

void Camera::OnEnable() { LiveList<Camera>::Add(this, _liveIndex); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this, _liveIndex); }

Camera* Camera::main() {
  // The oldest live camera tagged "MainCamera", else the oldest live one: stable whatever
  // order the list is in.
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Camera* c : LiveList<Camera>::items()) {
    const bool tagged = c->gameObject()->CompareTag("MainCamera");
    // A tag beats no tag, then the lower id wins: untagged 7, tagged 9 and tagged 12 give 9. With
    // no live camera the result stays null.
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->InstanceId() < best->InstanceId())) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

Matrix4 Camera::projectionMatrix() const {
  return glm::perspective(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

// The conjugate undoes the rotation only for a unit quaternion. A point one unit ahead ends up at
// z = -1.
Matrix4 Camera::RotationViewMatrix(const Quaternion& rotation) {
  // Our camera looks along +z; GL's eye space looks along -z, so z is mirrored.
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::mat4_cast(glm::conjugate(rotation));
}

Matrix4 Camera::rotationViewMatrix() const { return RotationViewMatrix(transform()->rotation()); }

Pose Camera::drawnPose() const { return Interpolation::Drawn(*transform()); }

Matrix4 Camera::worldToCameraMatrix() const {
  return rotationViewMatrix() * glm::translate(Matrix4(1.0f), -transform()->position());
}

namespace {
Vector3 ViewportPoint(const Camera& cam, const Pose& eye, const Vector3& world) {
  const Vector3 rel = world - eye.position;
  const Vector4 clip = cam.projectionMatrix() * Camera::RotationViewMatrix(eye.rotation) * Vector4(rel, 1.0f);
  const float depth = glm::dot(rel, eye.rotation * Vector3(0, 0, 1));
  // A point in the camera's own plane has no projection, so it reports the centre instead of
  // dividing by zero.
  if (std::abs(clip.w) < 1e-12f) return Vector3(0.5f, 0.5f, depth);
  // Behind the camera w is negative and x and y come out mirrored, so callers should check the
  // sign of z.
  return Vector3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth);
}
Vector3 ToScreen(const Vector3& v) {
  return Vector3(v.x * static_cast<float>(Screen::width), v.y * static_cast<float>(Screen::height), v.z);
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  return ViewportPoint(*this, {transform()->position(), transform()->rotation()}, world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ToScreen(WorldToViewportPoint(world)); }

Vector3 Camera::DrawnWorldToScreenPoint(const Vector3& world) const {
  return ToScreen(ViewportPoint(*this, drawnPose(), world));
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // With z = 1, scaling by nearClipPlane lands exactly on the near plane. For 60 degrees t is
  // 0.577, so at 16:9 the right edge has x = 1.026.
  const Vector3 local((vp.x * 2 - 1) * t * aspect(), (vp.y * 2 - 1) * t, 1.0f);
  const Vector3 dir = glm::normalize(transform()->rotation() * local);
  // Starts on the near plane, as a click lands there.
  return Ray(transform()->position() + transform()->rotation() * local * nearClipPlane, dir);
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const {
  return ViewportPointToRay(Vector3(sp.x / static_cast<float>(std::max(Screen::width, 1)),
                                    sp.y / static_cast<float>(std::max(Screen::height, 1)), 0.0f));
}

}  // namespace engine
