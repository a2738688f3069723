/*
 * Builds a chimney's smoke plume and runs it by camera distance: AddChimneySmoke sets up an
 * emitter that does not start by itself and hands it to a ChimneySmoke on the same object, whose
 * Update then plays or stops it.
 */
#include "content/templates/ChimneySmoke.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace content {

void ChimneySmoke::Update() {
  engine::ParticleSystem* p = plume.Get();
  const engine::Camera* cam = engine::Camera::main();
  if (!p || !cam) return;
  const engine::Vector3 d = cam->transform()->position() - transform()->position();
  // Squared lengths are compared, which spares a square root; at the default 240 m the limit is
  // 57600.
  const bool near = glm::dot(d, d) < seenWithin * seenWithin;
  if (near && !p->isPlaying()) p->Play(false);
  if (!near && p->isPlaying()) p->Stop(false);
}

engine::GameObject* AddChimneySmoke(engine::GameObject& parent, const engine::Vector3& at) {
  engine::GameObject* g = engine::GameObject::Create("Chimney Smoke", parent.transform());
  g->transform()->SetLocalPosition(at);
  auto* p = g->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Smoke);
  p->playOnAwake = false;
  p->emissionRate = 4.0f;
  p->startLifetime = 6.5f;
  p->startSpeed = 0.9f;
  p->startSize = 0.45f;
  p->endSize = 3.6f;
  p->startColor = engine::Color(0.6f, 0.6f, 0.62f, 0.42f);
  p->endColor = engine::Color(0.82f, 0.82f, 0.84f, 0.0f);
  p->gravity = engine::Vector3(0.3f, 0.22f, 0.12f);  // a light breeze, and the warm air rising
  p->spread = 8.0f;
  p->drag = 0.25f;
  // 4 particles a second living 6.5 s each keep about 26 alive, so this cap leaves headroom.
  p->maxParticles = 40;
  g->AddComponent<ChimneySmoke>()->plume = p;
  return g;
}

}  // namespace content
