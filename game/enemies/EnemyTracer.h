#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The streak of an enemy's bullet: flies from where it was made to its target at a fixed
// speed, then removes itself.
// Hooks: Update.
class EnemyTracer : public engine::Behaviour {
 public:
  float speed = 180.0f;  // [m/s]

  void Init(const engine::Vector3& target);
  const engine::Vector3& target() const { return _targetPosition; }

  void Update() override;

 private:
  engine::Vector3 _targetPosition{0.0f};
  bool _init = false;
};

}  // namespace game
