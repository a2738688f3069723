#pragma once
// Drives the showcase scene: scrolls the guide line's texture, blends the sky, fog and sun
// between the day and night looks by `dayBlend` (0 day, 1 night; the HUD's slider sets it)
// and bobs the lamps' flames. Hooks: Update.
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ShowcaseDriver : public engine::Behaviour {
 public:
  float dayBlend = 0.0f;        // [0..1]
  float scrollSpeed = 2.5f;     // [texture units / s]
  engine::Ref<engine::LineRenderer> line;
  engine::Ref<engine::Light> sun;
  engine::Ref<engine::ParticleSystem> fire;
  engine::MaterialPtr sky;
  engine::MaterialPtr moon;

  void Update() override;
  // Applies the look for `dayBlend` to the sky, the moon, the fog, the ambient and the sun.
  void ApplyLook();
};

}  // namespace game
