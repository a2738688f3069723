/*
 * Passes the run state to the camera's animator and turns the blend it gives back into a field of
 * view, so the easing comes from the animation.
 */
#include "game/player/CameraEffector.h"

#include "game/player/Controller.h"

namespace game {

void CameraEffector::Find() {
  if (!cam) cam = GetComponent<engine::Camera>();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void CameraEffector::Start() { Find(); }

void CameraEffector::RunFovActive(bool active) {
  Find();
  if (animator) animator->SetBool("Run", active);
}

void CameraEffector::LateUpdate() {
  if (animator) cameraFovT = animator->GetFloat("cameraFovT");
  if (!cam || !Controller::instance) return;
  const ControllerConfig& c = Controller::instance->config;
  // With the defaults 60 and 75, a blend of 0.5 gives 67.5 degrees.
  cam->fieldOfView = c.defaultFOV + engine::Mathf::Clamp01(cameraFovT) * (c.sprintFOV - c.defaultFOV);
}

}  // namespace game
