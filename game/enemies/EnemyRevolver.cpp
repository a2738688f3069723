/*
 * Draws one enemy shot: it plays the muzzle flash, launches a tracer towards the hit point and
 * adds a spark there on a hit.
 */
#include "game/enemies/EnemyRevolver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/BulletView.h"

namespace game {

void EnemyRevolver::CreateBulletView(const engine::Vector3& hitPosition, bool isHit, const engine::Vector3& hitNormal) {
  if (engine::ParticleSystem* flash = _gunFireParticle.Get()) flash->Play();
  // Without an authored muzzle the tracer starts at this object's own position.
  const engine::Vector3 muzzle = _shootPoint ? _shootPoint->position() : transform()->position();
  if (tracer) {
    engine::GameObject* t = engine::Instantiate(*tracer, muzzle, engine::Quaternion(1, 0, 0, 0));
    if (auto* view = t->GetComponent<BulletView>()) view->Init(hitPosition);
  }
  if (isHit && _hitParticle) {
    // A normal of almost no length gives no direction to look along, so the spark then keeps the
    // identity rotation.
    const engine::Quaternion look = glm::length(hitNormal) > 1e-5f ? engine::LookRotation(hitNormal) : engine::Quaternion(1, 0, 0, 0);
    engine::Instantiate(*_hitParticle, hitPosition, look);  // the effect removes itself
  }
}

}  // namespace game
