/*
 * Flies the object in a straight line to the point given to Init, then destroys it on arrival.
 */
#include "game/enemies/EnemyTracer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void EnemyTracer::Init(const engine::Vector3& target) {
  _targetPosition = target;
  _init = true;
  const engine::Vector3 d = target - transform()->position();
  if (glm::length(d) > 1e-5f) transform()->SetRotation(engine::LookRotation(d));
}

void EnemyTracer::Update() {
  if (!_init || gameObject()->isDestroying()) return;
  engine::Transform* t = transform();
  const engine::Vector3 d = _targetPosition - t->position();
  const float step = speed * engine::Time::deltaTime;
  // At 180 m/s a frame of 1/60 s steps 3 m; a shorter remainder snaps to the target, which also
  // keeps a zero vector from normalize.
  if (glm::length(d) <= step) {
    t->SetPosition(_targetPosition);
    engine::Destroy(gameObject());
    return;
  }
  t->SetPosition(t->position() + glm::normalize(d) * step);
}

}  // namespace game
