/*
 * Moves a tracer in a straight line by frame time and redraws its streak behind it. Init has to
 * run once the object stands at its spawn position, because it records that position as the far
 * limit of the streak.
 */
#include "game/items/BulletView.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace game {
using engine::Vector3;

void BulletView::Init(const Vector3& position) {
  _targetPosition = position;
  _start = transform()->position();
}

void BulletView::Update() {
  const float dt = engine::Time::deltaTime;
  const Vector3 at = transform()->position();
  const Vector3 to = _targetPosition - at;
  const float left = glm::length(to);
  const float step = _speed * dt;
  // At _speed 20 and dt 0.1 the step is 2 m, so with 1.5 m left the tracer lands exactly on the
  // target. Already being there (left 0) takes the same branch, which avoids dividing by zero.
  const Vector3 next = left <= step ? _targetPosition : at + to * (step / left);
  transform()->SetPosition(next);
  if (engine::LineRenderer* line = streak.Get()) {
    // The streak never reaches back past the muzzle.
    const Vector3 back = _start - next;
    const float behind = glm::length(back);
    line->SetPosition(0, next);
    line->SetPosition(1, behind > streakLength ? next + back * (streakLength / behind) : _start);
  }
  _timer += dt;
  if (_timer > _lifeTime || glm::dot(_targetPosition - next, _targetPosition - next) < 1e-10f) {
    engine::Destroy(gameObject());
    return;
  }
}

}  // namespace game
