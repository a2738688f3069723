#pragma once
// Smoke from a chimney: a thin, slow plume of the steam's particles, greyer and fewer,
// drifting off with the wind. It is let go only while the camera is near enough to see it
// (the fog hides it beyond), so the chimneys far along the line cost nothing.
// Hooks: Update. Reads Camera::main().
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace content {

class ChimneySmoke : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> plume;
  float seenWithin = 240.0f;  // [m] from the camera

  void Update() override;
};

// A smoking chimney's plume on `parent`, at `at` (local: the chimney's mouth).
engine::GameObject* AddChimneySmoke(engine::GameObject& parent, const engine::Vector3& at);

}  // namespace content
