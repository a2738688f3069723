#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace game {

// Widens the camera's field of view while the player runs. The run blend `cameraFovT` is
// not set by code: the camera's animator moves its "cameraFovT" output toward 1 while the
// "Run" parameter is on and back to 0 when it is off (authored blend about 0.3 s).
// Hooks: Start (finds the camera and the animator on its object), LateUpdate (after the
// animator has advanced: reads the blend and sets the field of view between
// Controller.instance->config.defaultFOV and sprintFOV).
class CameraEffector : public engine::Behaviour {
 public:
  float cameraFovT = 0.0f;  // 0 = not running, 1 = running

  // Sets the animator's bool "Run" (called by Controller::SetActiveSprint).
  void RunFovActive(bool active);

  void Start() override;
  void LateUpdate() override;

 private:
  void Find();
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Animator> animator;
};

}  // namespace game
