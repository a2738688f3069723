#pragma once
#include "engine/core/Engine.h"

namespace content {

// Until the player brings its own first-person camera, the main run is watched from behind
// and above the train. Hooks: LateUpdate (after the train has moved this frame).
class ChaseCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vector3 offset{10.0f, 5.0f, -15.0f};  // [units] from the target, in world axes
  engine::Vector3 lookAt{0.0f, 2.0f, 5.0f};     // [units] the point looked at, from the target

  void LateUpdate() override;
};

}  // namespace content
