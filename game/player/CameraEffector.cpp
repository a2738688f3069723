#include "game/player/CameraEffector.h"

#include "game/player/Controller.h"
#include "game/train/Train.h"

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
  // Seated, a wider view takes in the line ahead through the cab's windows (no run there).
  if (Train::instance && Train::instance->controll()) {
    cam->fieldOfView = c.seatedFOV;
    return;
  }
  cam->fieldOfView = c.defaultFOV + engine::Mathf::Clamp01(cameraFovT) * (c.sprintFOV - c.defaultFOV);
}

}  // namespace game
