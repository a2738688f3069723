/*
 * Each frame turns the main light along the line between the sky's centre and the sun's disc,
 * flipped where needed so that it never points upwards.
 */
#include "content/world/SkyLight.h"

#include <glm/geometric.hpp>

namespace content {

engine::Vector3 SkyLight::LightDirection(const engine::Vector3& towardsSun) {
  const engine::Vector3 up = glm::normalize(towardsSun);
  return up.y >= 0.0f ? -up : up;  // below the horizon, the moon opposite is up
}

void SkyLight::LateUpdate() {
  engine::GameObject* s = sun.Get();
  engine::GameObject* centre = sky.Get();
  engine::Light* l = light.Get();
  if (!s || !centre || !l) return;
  const engine::Vector3 d = s->transform()->position() - centre->transform()->position();
  // Normalising a near-zero offset would give no usable direction, so the light keeps its
  // rotation.
  if (glm::dot(d, d) < 1e-8f) return;
  l->transform()->SetRotation(engine::LookRotation(LightDirection(d)));
}

}  // namespace content
