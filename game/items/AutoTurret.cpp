/*
 * Drives a stationary gun from Update: refresh the label, check or replace the target, turn the
 * head, then count down to the next shot. The target found by FindTarget is kept between frames
 * and used by both the turning and the firing code, which rely on Update having returned early
 * when there is none.
 */
#include "game/items/AutoTurret.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/EnemyRevolver.h"
#include "game/items/WeaponHits.h"

namespace game {
using engine::Vector3;

namespace {
const Vector3 kAimRaise(0.0f, 0.7f, 0.0f);  // [m] from an enemy's feet to its chest
}

void AutoTurret::Update() {
  // The shown count starts at -1, so the first frame writes the label even for 0 bullets; after
  // that the text is rebuilt only on a change.
  if (engine::ui::WorldLabel* label = bulletsText.Get(); label && bullets != _shownBullets) {
    label->text = std::to_string(bullets);
    _shownBullets = bullets;
  }
  if (!IsTargetValid(currentTarget.Get())) FindTarget();
  if (!currentTarget) return;
  RotateToTarget();
  // Runs down only while there is a target. It starts at 0, so the first target is fired at in the
  // frame it is found.
  fireCooldown -= engine::Time::deltaTime;
  if (fireCooldown <= 0.0f) {
    fireCooldown = fireInterval;
    FireAtTarget();
  }
}

bool AutoTurret::IsTargetValid(engine::GameObject* target) const {
  return target && glm::length(target->transform()->position() - transform()->position()) <= detectionRadius;
}

void AutoTurret::FindTarget() {
  const Vector3 at = transform()->position();
  // Trigger volumes (an enemy's obstacle finder) are no body to shoot at.
  const std::vector<engine::RaycastHit> hits =
      engine::Physics::SphereCastAll(at, detectionRadius, transform()->forward(), 0.0f, enemyLayer,
                                     engine::QueryTriggerInteraction::Ignore);
  // Cleared before the search, so no hits means no target, and the empty reference also lets the
  // first hit set the initial best distance.
  currentTarget.Reset();
  float best = 0.0f;
  for (const engine::RaycastHit& h : hits) {
    const float d = glm::length(h.point - at);
    if (!currentTarget || d < best) {
      currentTarget = h.collider->gameObject();
      best = d;
    }
  }
}

void AutoTurret::RotateToTarget() {
  engine::GameObject* head = turretHead.Get();
  if (!head) return;
  const Vector3 aim = currentTarget->transform()->position() + kAimRaise;
  // The direction runs from the aim point back to the head, because the head's forward points away
  // from the target.
  const engine::Quaternion desired = engine::LookRotation(head->transform()->position() - aim);
  // Share of the remaining turn made this frame: at speed 5, a 0.02 s frame covers 0.1 of it. The
  // cap stops frames longer than 0.2 s from overshooting.
  const float t = std::min(1.0f, engine::Time::deltaTime * rotationSpeed);
  head->transform()->SetRotation(glm::slerp(head->transform()->rotation(), desired, t));
}

void AutoTurret::FireAtTarget() {
  // An empty turret keeps tracking its target, and Update still restarts the cooldown.
  if (bullets <= 0) return;
  engine::GameObject* target = currentTarget.Get();
  if (EnemyPart* part = FirstPartIn(target)) {
    const Vector3 position = target->transform()->position();
    const Vector3 head = turretHead ? turretHead->transform()->position() : transform()->position();
    if (EnemyRevolver* gun = enemyRevolver.Get()) gun->CreateBulletView(position + kAimRaise, true, head - position + kAimRaise);
    part->Damage(damage);
    if (AudioManager::Instance) AudioManager::Instance->PlayTurretShoot();
  } else {
    engine::Log::Error("There is no EnemyPart component on " + target->name);
  }
  --bullets;
}

}  // namespace game
