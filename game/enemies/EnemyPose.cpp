#include "game/enemies/EnemyPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {
namespace {
constexpr float kTau = 6.2831853f;
}

void EnemyPose::Start() {
  auto keep = [](engine::Transform* t, Rest& r) {
    if (t) r = {t->localPosition(), t->localRotation()};
  };
  keep(legL, _legL);
  keep(legR, _legR);
  keep(armL, _armL);
  keep(armR, _armR);
  keep(torso, _torso);
  keep(head, _head);
  _rest = true;
}

void EnemyPose::Pose(engine::Transform* bone, const Rest& rest, float pitchDegrees, float lift) {
  if (!bone) return;
  bone->SetLocalPositionAndRotation(rest.position + engine::Vector3(0.0f, lift, 0.0f),
                                    rest.rotation * engine::EulerToQuaternion({pitchDegrees, 0.0f, 0.0f}));
}

void EnemyPose::Update() {
  engine::Animator* a = animator.Get();
  if (!_rest || !a) return;
  const float dt = engine::Time::deltaTime;
  const float walk = a->GetFloat("walk");
  const float attack = a->GetFloat("attack");
  // The stride slows to a stop rather than freezing mid-step: the phase keeps going while
  // any walk blend is left.
  _phase = std::fmod(_phase + dt * cadence * (0.25f + 0.75f * walk) * (walk > 0.01f ? 1.0f : 0.0f), 1.0f);
  _attackPhase = std::fmod(_attackPhase + dt * attackRate * (attack > 0.01f ? 1.0f : 0.0f), 1.0f);
  const float s = std::sin(_phase * kTau);
  const float chop = 0.5f + 0.5f * std::sin(_attackPhase * kTau);  // 0..1
  const float bob = std::abs(std::sin(_phase * kTau)) * 0.04f * walk;

  if (gait == Gait::Biped) {
    // Positive pitch swings a hanging limb forward (towards the figure's front, -z).
    _legAngle = legSwing * walk * s;
    Pose(legL, _legL, _legAngle);
    Pose(legR, _legR, -_legAngle);
    const float arm = armSwing * walk * s;
    const float raise = attackRaise * attack * (0.6f + 0.4f * chop);
    Pose(armL, _armL, -arm * (1.0f - attack) + raise);
    Pose(armR, _armR, arm * (1.0f - attack) + raise);
    Pose(torso, _torso, -8.0f * attack * chop, bob);  // negative pitch leans forward
    Pose(head, _head, 0.0f, bob);
  } else {
    // A gallop: the hind pair strikes together, the front pair half a stride later.
    _legAngle = legSwing * walk * s;
    const float front = legSwing * walk * std::sin(_phase * kTau + kTau * 0.5f);
    Pose(legL, _legL, _legAngle);
    Pose(legR, _legR, _legAngle * 0.8f);
    Pose(armL, _armL, front);
    Pose(armR, _armR, front * 0.8f);
    Pose(torso, _torso, 6.0f * walk * std::cos(_phase * kTau), bob * 2.0f);
    Pose(head, _head, attackRaise * 0.5f * attack * chop, bob * 2.0f);
  }
}

}  // namespace game
