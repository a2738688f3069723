#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

// The procedural life of an enemy's figure: reads its animator's "walk" and "attack"
// blends (driven by the "Move" and "Attack" bools) and swings the limb bones — a stride
// with opposite arms for a biped, a gallop for a four-legged figure — and raises the arms
// (or lunges the head) for a blow. Every bone is a pivot whose rest pose is kept.
// Hooks: Start (remembers the rest poses), Update.
class EnemyPose : public engine::Behaviour {
 public:
  enum class Gait { Biped, Quadruped };

  // --- authored ---
  engine::Ref<engine::Animator> animator;
  Gait gait = Gait::Biped;
  // Biped: legs and arms, left then right. Quadruped: front legs in arms, hind legs in legs.
  engine::Transform* legL = nullptr;
  engine::Transform* legR = nullptr;
  engine::Transform* armL = nullptr;
  engine::Transform* armR = nullptr;
  engine::Transform* torso = nullptr;  // bobs with the stride; leans into a blow
  engine::Transform* head = nullptr;
  float cadence = 1.6f;        // [strides/s] at full walk
  float legSwing = 32.0f;      // [degrees] either way
  float armSwing = 24.0f;      // [degrees] either way
  float attackRaise = 70.0f;   // [degrees] arms forward (or head down) at full attack
  float attackRate = 2.0f;     // [blows/s] the arms chop while attacking

  float phase() const { return _phase; }
  // The current swing of the left leg about its pivot's x axis [degrees].
  float legAngle() const { return _legAngle; }

  void Start() override;
  void Update() override;

 private:
  struct Rest {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1, 0, 0, 0};
  };
  void Pose(engine::Transform* bone, const Rest& rest, float pitchDegrees, float lift = 0.0f);
  Rest _legL, _legR, _armL, _armR, _torso, _head;
  float _phase = 0.0f, _attackPhase = 0.0f, _legAngle = 0.0f;
  bool _rest = false;
};

}  // namespace game
