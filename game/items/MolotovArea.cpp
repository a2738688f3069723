/*
 * Runs one fire from ignition to removal. Start launches the particles and StopTimer;
 * OnTriggerStay burns enemies while damage is set; when the timer ends, it clears damage and sets
 * _dying, which makes Update fade the light until the object is destroyed.
 */
#include "game/items/MolotovArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/AudioManager.h"
#include "game/items/WeaponHits.h"

namespace game {

void MolotovArea::Start() {
  _particle = GetComponent<engine::ParticleSystem>();
  for (auto& p : childParticles)
    if (engine::ParticleSystem* ps = p.Get()) ps->SetTime(0.0f);
  if (engine::ParticleSystem* ps = _particle.Get()) ps->Play(true);
  // Kept as the base that Update scales afresh each frame; scaling the light's current intensity
  // instead would compound the flicker.
  if (engine::Light* l = fireLight.Get()) _lightIntensity = l->intensity;
  if (AudioManager::Instance) AudioManager::Instance->PlayMolotovHiss();
  // With a fireDuration of 10, it burns for 8 s and dies down for 2 s.
  StartRoutine(StopTimer(config.molotovData.fireDuration - 2.0f));
}

void MolotovArea::OnTriggerStay(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidBody();
  if (!body) return;
  engine::Log::Info(body->gameObject()->name);
  // The rate is per second and this runs per physics step: 50 per second at a 0.02 s step gives 1
  // per call.
  if (damage && BurnBodyOf(&other, config.molotovData.fireDamagePerSecond * engine::Time::fixedDeltaTime))
    engine::Log::Info("get damage");
}

engine::Routine MolotovArea::StopTimer(float seconds) {
  // A fire shorter than its dying-down stops hurting at the next frame.
  co_await engine::WaitSeconds(std::max(seconds, 0.0f));
  if (engine::ParticleSystem* ps = _particle.Get()) ps->Stop(true);
  damage = false;
  _dying = true;
  engine::Destroy(gameObject(), 2.0f);
}

void MolotovArea::Update() {
  const float dt = engine::Time::deltaTime;
  _age += dt;
  // Reaches zero in 2 s, matching the delay given to Destroy in StopTimer.
  if (_dying) _fade = std::max(0.0f, _fade - dt / 2.0f);
  if (engine::Light* l = fireLight.Get()) {
    // Two slow waves and a fast one: flames breathe rather than blink.
    const float flicker = 0.82f + 0.1f * std::sin(_age * 7.3f) + 0.05f * std::sin(_age * 17.9f + 1.3f) +
                          0.03f * std::sin(_age * 41.0f);
    // The flicker stays between 0.64 and 1.0, so the light never exceeds its starting intensity.
    l->intensity = _lightIntensity * flicker * _fade;
  }
}

}  // namespace game
