#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/WeaponConfig.h"

namespace game {

// The fire a molotov leaves: a trigger volume that burns every enemy collider staying in it
// (fireDamagePerSecond each, as a body hit) for fireDuration - 2 s, then dies down for 2 s
// without hurting and is removed. Its flames, smoke and embers play from the start, its
// light flickers over the ground and fades with the flames.
// Hooks: Start (burning), OnTriggerStay (damage), Update (the light). Reads
// WeaponConfig::molotovData.
class MolotovArea : public engine::Behaviour {
 public:
  WeaponConfig config;
  std::vector<engine::Ref<engine::ParticleSystem>> childParticles;
  engine::Ref<engine::Light> fireLight;  // optional
  bool damage = true;

  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;
  void Update() override;

  bool dying() const { return _dying; }
  float age() const { return _age; }

 private:
  engine::Routine StopTimer(float seconds);

  engine::Ref<engine::ParticleSystem> _particle;
  float _lightIntensity = 0.0f;
  float _age = 0.0f;
  float _fade = 1.0f;
  bool _dying = false;
};

}  // namespace game
