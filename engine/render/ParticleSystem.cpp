/*
 * Emits, ages and moves particles on the CPU and works out the colour and size each one has at its
 * current age. Play opens a cycle and fires its burst; from then on LateUpdate runs Simulate,
 * which moves and expires the existing particles before it advances the cycle clock and emits new
 * ones. Stopping ends only the emission part, so the list keeps draining afterwards.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/LiveList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ParticleSystem::ParticleSystem(ParticlePreset preset) { ApplyPreset(preset); }

// Each preset writes the same set of fields, so nothing of an earlier preset's look remains.
// maxParticles, playOnAwake, emitFrom and the particles already out are left alone.
void ParticleSystem::ApplyPreset(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::Smoke:
      duration = 5; loop = true; emissionRate = 14; burstCount = 0; startLifetime = 3.5f; startSpeed = 2.2f;
      startSize = 0.7f; endSize = 3.2f; startColor = Color(0.42f, 0.41f, 0.40f, 0.75f);
      endColor = Color(0.75f, 0.74f, 0.72f, 0.0f); gravity = Vector3(0, 0.5f, 0); spread = 10; drag = 0.35f;
      additive = false; stretch = 0;
      break;
    case ParticlePreset::Fire:
      duration = 2; loop = true; emissionRate = 40; burstCount = 0; startLifetime = 0.8f; startSpeed = 1.0f;
      startSize = 0.6f; endSize = 0.15f; startColor = Color(1.0f, 0.72f, 0.25f, 0.9f);
      endColor = Color(1.0f, 0.2f, 0.02f, 0.0f); gravity = Vector3(0, 2.0f, 0); spread = 20; drag = 0.5f;
      additive = true; stretch = 0;
      break;
    case ParticlePreset::MuzzleFlash:
      duration = 0.1f; loop = false; emissionRate = 0; burstCount = 6; startLifetime = 0.07f; startSpeed = 3;
      startSize = 0.25f; endSize = 0.5f; startColor = Color(1.0f, 0.88f, 0.5f, 1.0f);
      endColor = Color(1.0f, 0.5f, 0.1f, 0.0f); gravity = Vector3(0.0f); spread = 25; drag = 0;
      additive = true; stretch = 0;
      break;
    case ParticlePreset::Sparks:
      duration = 0.2f; loop = false; emissionRate = 0; burstCount = 16; startLifetime = 0.45f; startSpeed = 5;
      startSize = 0.06f; endSize = 0.02f; startColor = Color(1.0f, 0.9f, 0.55f, 1.0f);
      endColor = Color(1.0f, 0.4f, 0.1f, 0.0f); gravity = Vector3(0, -9.81f, 0); spread = 70; drag = 0.5f;
      additive = true; stretch = 0.04f;
      break;
  }
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::ForChildren(void (ParticleSystem::*fn)(bool), bool withChildren) {
  if (!withChildren) return;
  // Passing false keeps each child from walking its own children, which this loop already reaches.
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (p != this) (p->*fn)(false);
}

void ParticleSystem::Play(bool withChildren) {
  // A system already playing is not restarted, but the call still goes on to its children.
  if (!_playing) {
    _playing = true;
    _emitDebt = 0;
    // A finished one-shot rests at _time == duration; rewinding it lets the burst below fire
    // again.
    if (_time >= duration) _time = 0;
    if (_time == 0 && burstCount > 0) Emit(burstCount);
  }
  ForChildren(&ParticleSystem::Play, withChildren);
}

void ParticleSystem::Stop(bool withChildren) {
  // Emission ends now; the particles already out fade on their own.
  _playing = false;
  _time = 0;
  ForChildren(&ParticleSystem::Stop, withChildren);
}

void ParticleSystem::Clear(bool withChildren) {
  _particles.clear();
  ForChildren(&ParticleSystem::Clear, withChildren);
}

void ParticleSystem::SetTime(float t, bool withChildren) {
  _time = std::max(t, 0.0f);
  if (withChildren)
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      if (p != this) p->SetTime(t, false);
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime); }

void ParticleSystem::Emit(int n) {
  auto rnd = [this] {
    // Xorshift: a nonzero state never becomes zero, so the seed must not be 0. The low 24 bits fit
    // a float exactly and give 0 to 1, both included.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return static_cast<float>(_rng & 0xffffffu) / 16777215.0f;
  };
  // From the emitter as drawn, so smoke leaves a moving chimney evenly between physics steps.
  const Pose emitter = Interpolation::Drawn(*transform());
  const Vector3 origin = emitter.position;
  const Quaternion rot = emitter.rotation;
  // Equal slices of a sphere's height have equal area, so drawing z evenly from this cosine to 1
  // favours no direction. A spread of 60 gives z from 0.5 to 1.
  const float cosSpread = std::cos(spread * Mathf::Deg2Rad);
  // Room for the most it may hold, once: a system that grew its list as it filled would
  // allocate a few times over its first seconds.
  if (n > 0 && maxParticles > 0 && _particles.capacity() < static_cast<size_t>(maxParticles))
    _particles.reserve(static_cast<size_t>(std::min(maxParticles, 4096)));
  for (int i = 0; i < n && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    // A uniform direction inside the cone around local +y.
    const float z = cosSpread + (1.0f - cosSpread) * rnd();
    const float a = rnd() * 2 * Mathf::PI;
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vector3 dir = rot * Vector3(s * std::cos(a), z, s * std::sin(a));
    Vector3 from = origin;
    if (!emitFrom.empty()) from += rot * emitFrom[_nextEmitPoint++ % emitFrom.size()];
    // Speed and lifetime vary by 0.8 to 1.2: a startSpeed of 2.2 gives 1.76 to 2.64. The third
    // factor, 0.85 to 1.15, is a size multiplier that SizeAt applies.
    _particles.push_back({from, dir * startSpeed * (0.8f + 0.4f * rnd()), 0.0f,
                          startLifetime * (0.8f + 0.4f * rnd()), 0.85f + 0.3f * rnd(), rnd() * 6.28f});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity += gravity * dt;
    // Dividing keeps the factor above zero however long the step: drag * dt = 2 leaves a third of
    // the velocity, where subtracting would reverse it.
    p.velocity *= 1.0f / (1.0f + drag * dt);
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_playing) return;
  _time += dt;
  if (_time >= duration) {
    if (loop) {
      // Keeps the overshoot: 5.2 s in a 5 s cycle becomes 0.2. A step spanning several cycles
      // still fires one burst.
      _time = std::fmod(_time, duration);
      if (burstCount > 0) Emit(burstCount);
    } else {
      _time = duration;
      // A one-shot counts as playing until its last particle expires.
      if (_particles.empty()) _playing = false;
      return;
    }
  }
  // Carries fractions between frames: 14 per second at 60 frames per second adds 0.233 a frame, so
  // the fifth frame emits one and keeps 0.167. Particles refused by maxParticles are not owed
  // later.
  _emitDebt += emissionRate * dt;
  const int n = static_cast<int>(_emitDebt);
  _emitDebt -= static_cast<float>(n);
  Emit(n);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  return glm::mix(startColor, endColor, Mathf::Clamp01(p.age / p.lifetime));
}
float ParticleSystem::SizeAt(const Particle& p) const {
  return p.size0 * Mathf::Lerp(startSize, endSize, p.age / p.lifetime);
}

void ParticleSystem::OnEnable() { LiveList<ParticleSystem>::Add(this, _liveIndex); }
void ParticleSystem::OnDisable() { LiveList<ParticleSystem>::Remove(this, _liveIndex); }

}  // namespace engine
