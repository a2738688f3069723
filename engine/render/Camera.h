#pragma once
// A perspective camera at its object's transform, looking along its +z (forward) with +y up.
// The first enabled camera tagged "MainCamera" (or else the first enabled camera) is
// `Camera::main()`, the one the frame is drawn from.
// Screen points are pixels with the origin at the bottom-left; viewport points are 0..1.
// Rendering is camera-relative (positions are offset by the camera's position before they
// reach float matrices), so precision holds far from the origin.
#include "engine/core/Component.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;    // [degrees] vertical
  float nearClipPlane = 0.1f;   // [world units] > 0
  float farClipPlane = 1000.0f; // [world units] > near
  Color backgroundColor{0.55f, 0.7f, 0.85f, 1.0f};
  // The far fade [world units]: from fadeStart to fadeEnd what is drawn melts into the
  // sky's colour in its direction, and nothing further than fadeEnd is drawn, so what a
  // streamed world places at fadeEnd or beyond never appears from one frame to the next.
  // fadeEnd 0: no fade.
  float fadeStart = 0.0f;
  float fadeEnd = 0.0f;
  // [width / height] 0 = follow the screen.
  float aspectOverride = 0.0f;
  float aspect() const;

  static Camera* main();

  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Ray ViewportPointToRay(const Vector3& viewportPoint) const;
  // x, y in pixels (origin bottom-left), z the distance in front of the camera (negative
  // behind it).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;

  Matrix4 projectionMatrix() const;
  // World to camera with the camera at the origin (camera-relative): only the rotation.
  Matrix4 rotationViewMatrix() const;
  // Full world to camera (fine near the origin; for tests and tools).
  Matrix4 worldToCameraMatrix() const;
  // The camera-relative view matrix of any camera rotation.
  static Matrix4 RotationViewMatrix(const Quaternion& rotation);

  // The camera's pose as drawn this frame (between physics steps, engine/core/Interpolation.h)
  // and WorldToScreenPoint from it: for what is laid over the drawn picture (world labels).
  // Game code aims with the simulated pose above.
  Pose drawnPose() const;
  Vector3 DrawnWorldToScreenPoint(const Vector3& world) const;

  // Keep the list of live cameras that main() looks through (see LiveList.h).
  void OnEnable() override;
  void OnDisable() override;
  size_t _liveIndex = static_cast<size_t>(-1);
};

}  // namespace engine
