#pragma once
// A simple CPU particle emitter drawn as camera-facing quads. Presets give the looks the
// game uses (chimney smoke, fire, muzzle flash, sparks); every field can be changed after.
// Play and Stop also act on child systems (particle systems on objects below this one)
// unless told otherwise. Stop ends emission; live particles fade out. Particles live in
// world space and are simulated in LateUpdate, also headless (they count as draw calls).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class ParticlePreset { Smoke, Fire, MuzzleFlash, Sparks };

class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(ParticlePreset preset = ParticlePreset::Smoke);
  void ApplyPreset(ParticlePreset preset);

  // --- settings ---
  float duration = 5.0f;          // [s] one cycle; looping systems repeat it
  bool loop = true;
  bool playOnAwake = false;
  float emissionRate = 10.0f;     // [particles / s]
  int burstCount = 0;             // particles emitted at once when a cycle starts
  float startLifetime = 2.0f;     // [s]
  float startSpeed = 1.0f;        // [world units / s]
  float startSize = 0.5f;         // [world units]
  float endSize = 1.5f;           // [world units]
  Color startColor{1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  Vector3 gravity{0.0f};          // [world units / s²]
  float spread = 15.0f;           // [degrees] cone around the object's up (+y) axis
  float drag = 0.0f;              // [1 / s]
  int maxParticles = 256;
  bool additive = false;          // glow (fire, flash, sparks) instead of alpha blending
  float stretch = 0.0f;           // streaks along the velocity (sparks)
  // Where particles start, in the object's turned frame (unscaled), taken in turn: one
  // system draws several flames in one call. Empty: the object's origin.
  std::vector<Vector3> emitFrom;

  // --- control ---
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return _playing; }
  // [s] playback time within the current cycle; settable (0 restarts the cycle).
  float time() const { return _time; }
  void SetTime(float t, bool withChildren = false);
  int particleCount() const { return static_cast<int>(_particles.size()); }

  void Awake() override;
  void LateUpdate() override;
  // Advances the simulation by dt seconds (LateUpdate does it with the frame time).
  void Simulate(float dt);

  struct Particle {
    Vector3 position, velocity;
    float age, lifetime, size0, spin;
  };
  const std::vector<Particle>& particles() const { return _particles; }
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

 private:
  void Emit(int n);
  void ForChildren(void (ParticleSystem::*fn)(bool), bool withChildren);
  std::vector<Particle> _particles;
  float _time = 0.0f, _emitDebt = 0.0f;
  bool _playing = false;
  uint32_t _rng = 0x9e3779b9u;
  size_t _nextEmitPoint = 0;

 public:
  // Keep the render module's list of live ParticleSystems (see LiveList.h).
  void OnEnable() override;
  void OnDisable() override;
  size_t _liveIndex = static_cast<size_t>(-1);
};

}  // namespace engine
