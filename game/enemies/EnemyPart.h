#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace game {

class Enemy;

// One hit collider of an enemy, marked Body or Head. Guns and the turret deliver damage
// through it (Damage), so a head hit gets the head-shot factor; melee weapons use it only
// to find the enemy.
// Hooks: Awake (finds the collider on its object).
class EnemyPart : public engine::Behaviour {
 public:
  enum class BodyPart : int32_t { Body = 0, Head = 1 };

  // --- authored ---
  engine::Ref<Enemy> enemy;
  BodyPart bodyPart = BodyPart::Body;

  // --- found when created ---
  engine::Ref<engine::Collider> col;

  // Passes the damage to `enemy` with this part; nothing when `enemy` is unset.
  void Damage(float damage);

  void Awake() override;
};

}  // namespace game
