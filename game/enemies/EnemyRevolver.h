#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Transform;
struct Template;
}  // namespace engine

namespace game {

// The gun visuals of a ranged enemy (and of the auto turret): the muzzle flash, a tracer
// from the muzzle to where the shot ends, and a spark there.
// Hooks: none; CreateBulletView does it all.
class EnemyRevolver : public engine::Behaviour {
 public:
  // --- authored ---
  engine::Transform* _shootPoint = nullptr;         // the muzzle: the tracer starts here
  const engine::Template* tracer = nullptr;         // the tracer (a BulletView on its root)
  const engine::Template* _hitParticle = nullptr;   // the spark; removes itself
  engine::Ref<engine::ParticleSystem> _gunFireParticle;  // the muzzle flash

  // Flash; a tracer from the muzzle to hitPosition; with isHit, a spark at hitPosition
  // looking along hitNormal.
  void CreateBulletView(const engine::Vector3& hitPosition, bool isHit, const engine::Vector3& hitNormal);
};

}  // namespace game
