#pragma once
// Aims the main light from the sky disc that is up: from the sun while it is above the
// horizon, from the moon (opposite it) otherwise, so faces turned towards the disc on screen
// are the lit ones. Runs after the cycle has turned the sky details (LateUpdate).
#include "engine/core/Engine.h"
#include "engine/render/Light.h"

namespace content {

class SkyLight : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> sun;    // the sun disc; the moon hangs opposite it
  engine::Ref<engine::GameObject> sky;    // the sky details the discs hang from
  engine::Ref<engine::Light> light;

  void LateUpdate() override;
  // The world direction the light travels with the sun's disc at `towardsSun` from the sky's
  // centre: down from the sun while it is up, else down from the moon.
  static engine::Vector3 LightDirection(const engine::Vector3& towardsSun);
};

}  // namespace content
