/*
 * Turns the train's speed into particle emission. BuildTrainSteam sets up three silent emitters
 * and hands them to the TrainSteam component it adds; from then on Update rewrites only their
 * emission rates, so direction, colour and lifetime stay as built. Update looks for Train on its
 * own object, so both must sit on the same root.
 */
#include "content/templates/TrainSteam.h"

#include <algorithm>

#include "content/world/Regions.h"
#include "engine/core/GameObject.h"
#include "game/train/Train.h"
#include "game/world/WorldGenerator.h"

namespace content {
using engine::Color;
using engine::ParticleSystem;
using engine::Vector3;

void TrainSteam::Update() {
  const game::Train* train = gameObject()->GetComponent<game::Train>();
  if (!train) return;
  // The absolute value makes reversing steam too, and the floor under maxSpeed prevents a division
  // by zero.
  const float s = std::clamp(std::abs(train->currentSpeed) / std::max(train->config.maxSpeed, 1e-3f), 0.0f, 1.0f);
  const bool moving = s > 0.02f;
  // Steam starts at a fifth of its rate: at half speed, 30 * (0.2 + 0.4) = 18 per second.
  for (ParticleSystem* p : {steamLeft.Get(), steamRight.Get()})
    if (p) p->emissionRate = moving ? steamRate * (0.2f + 0.8f * s) : 0.0f;
  if (ParticleSystem* d = dust.Get()) {
    float span = 10000.0f;
    if (const game::WorldGenerator* w = game::WorldGenerator::instance) span = w->config.saveZoneBounds;
    const RegionBlend r = RegionAt(transform()->position().z, span, 500.0f);
    // Indexed by region, so its order must match the region numbering; a blend halfway from 0 to 2
    // gives 0.675.
    constexpr float kDryness[kRegionCount] = {0.35f, 0.2f, 1.0f};
    const float dry = (1.0f - r.t) * kDryness[r.from] + r.t * kDryness[r.to];
    // Squared, so dust lags behind steam: half speed in full dryness gives 36 * 0.25 = 9 per
    // second.
    d->emissionRate = moving ? dustRate * s * s * dry : 0.0f;
  }
}

void BuildTrainSteam(engine::GameObject& train) {
  auto* steam = train.AddComponent<TrainSteam>();
  auto emitter = [&](const char* name, const Vector3& at, const Vector3& euler) {
    engine::GameObject* g = engine::GameObject::Create(name, train.transform());
    g->transform()->SetLocalPosition(at);
    g->transform()->SetLocalEulerAngles(euler);
    auto* p = g->AddComponent<ParticleSystem>(engine::ParticlePreset::Smoke);
    p->playOnAwake = true;
    p->emissionRate = 0.0f;
    return p;
  };
  // Low at the front, blown out sideways and up; white, quick to thin out.
  for (float side : {-1.0f, 1.0f}) {
    ParticleSystem* p = emitter(side < 0 ? "Steam Left" : "Steam Right", {side * 1.25f, 0.8f, 5.2f}, {0, 0, -side * 65.0f});
    p->startLifetime = 1.1f;
    p->startSpeed = 3.0f;
    p->startSize = 0.35f;
    p->endSize = 1.8f;
    p->startColor = Color(0.95f, 0.95f, 0.95f, 0.55f);
    p->endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    p->gravity = Vector3(0, 0.8f, 0);
    p->spread = 25.0f;
    p->drag = 1.2f;
    // Full speed keeps about 30 * 1.1 = 33 alive, well under this cap; a much higher steamRate
    // needs it raised.
    p->maxParticles = 96;
    (side < 0 ? steam->steamLeft : steam->steamRight) = p;
  }
  // Behind the tender, close to the ballast: a low brown haze.
  ParticleSystem* d = emitter("Dust", {0, 0.3f, -13.0f}, {0, 0, 0});
  d->startLifetime = 2.4f;
  d->startSpeed = 1.2f;
  d->startSize = 0.8f;
  d->endSize = 3.6f;
  d->startColor = Color(0.62f, 0.52f, 0.40f, 0.32f);
  d->endColor = Color(0.70f, 0.62f, 0.50f, 0.0f);
  d->gravity = Vector3(0, 0.15f, 0);
  d->spread = 70.0f;
  d->drag = 0.9f;
  d->maxParticles = 160;
  steam->dust = d;
}

}  // namespace content
