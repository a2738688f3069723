#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace game {

// A shot's tracer: flies from where it was spawned toward its target at _speed and is
// removed on arrival or after _lifeTime, whichever comes first (at most 100 m with the
// defaults). Its streak, when it has one, trails it along the flight.
// Hooks: Update. Used by the guns and the enemies' and the turret's shot visuals.
class BulletView : public engine::Behaviour {
 public:
  engine::Ref<engine::LineRenderer> streak;  // optional: drawn from the tracer back along its path
  float streakLength = 1.2f;                 // [m]

  void Init(const engine::Vector3& position);
  void Update() override;

  const engine::Vector3& target() const { return _targetPosition; }
  float age() const { return _timer; }

 private:
  float _speed = 20.0f;    // [m/s]
  float _lifeTime = 5.0f;  // [s]
  engine::Vector3 _targetPosition{0.0f};
  float _timer = 0.0f;     // [s]
  engine::Vector3 _start{0.0f};
};

}  // namespace game
