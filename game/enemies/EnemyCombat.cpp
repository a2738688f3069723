// Enemy: the fighting side (attacks and their cooldown, damage, the health bar, death).
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyRevolver.h"
#include "game/enemies/RagdollBones.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"

namespace game {

// Entered from two places: UpdateMovement on the step the enemy comes within range, and
// AttackTimer when a cooldown ends. A call during cooldown, out of attack range or after death
// returns at once, so callers need not check.
void Enemy::Attack() {
  if (!readyAttack || !attackMode || _dead) return;
  if (enemyData->rangeAttack) RangeAttack();
  else MeleeAttack();
  AudioManager* audio = AudioManager::Instance;
  if (!audio) return;
  // A kind without a branch here stays silent; RangeAttack plays its own shot sound.
  if (id == "zombie") audio->PlayZombieAttack();
  else if (id == "vampire") audio->PlayVampireAttack();
  else if (id == "wolf") audio->PlayWolfAttack();
  else if (id == "oboroten") audio->PlayWerewolfAttack();
}

void Enemy::MeleeAttack() {
  float damage = enemyData->damage;
  // Only the melee blow is scaled by day: 25 damage with a factor of 0.5 lands as 12.5, while a
  // shot deals its full damage at any hour.
  if (!WorldTime::isNight) damage *= enemyData->dayDamageMultiplier;
  if (Player::instance) Player::instance->Damage(damage);
  StartCooldown();
}

void Enemy::RangeAttack() {
  engine::Vector3 player;
  const engine::Vector3 origin = AttackPoint ? AttackPoint->position() : transform()->position();
  engine::Vector3 u(0.0f);
  if (PlayerPosition(player)) {
    const engine::Vector3 aim = player + engine::Vector3(0.0f, 0.7f, 0.0f);
    const float len = glm::length(aim - origin);
    // The length check avoids dividing by almost zero when the muzzle sits on the aim point.
    if (len > 1e-5f) u = (aim - origin) / len;
  }
  const float reach = enemyData->damageRadius;
  // Every layer but the enemies' own. Trigger volumes (the train's zones, the enemies'
  // obstacle finders) are not solid and do not stop a bullet.
  const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
  const engine::LayerMask mask{enemyLayer >= 0 ? ~(1u << enemyLayer) : 0xFFFFFFFFu};
  engine::RaycastHit hit;
  EnemyRevolver* revolver = Revolver.Get();
  if (!engine::Physics::Raycast(origin, u, hit, reach, mask, engine::QueryTriggerInteraction::Ignore)) {
    engine::Log::Info("Не попал");
    if (revolver) revolver->CreateBulletView(origin + u * reach, true, -u);
  } else if (hit.collider->gameObject()->name == "Player") {
    if (Player::instance) Player::instance->Damage(enemyData->damage);
    if (revolver) revolver->CreateBulletView(hit.point, true, hit.normal);
  }
  StartCooldown();
  if (AudioManager::Instance) AudioManager::Instance->PlayTurretShoot();
}

void Enemy::StartCooldown() {
  readyAttack = false;
  // One timer at a time: a running one will set readyAttack again, so a second is not started.
  if (attackTimer.IsRunning()) {
    engine::Log::Error("Coroutine is not null");
    return;
  }
  attackTimer = StartRoutine(AttackTimer());
}

engine::Routine Enemy::AttackTimer() {
  co_await engine::WaitSeconds(enemyData->damageDelay);
  readyAttack = true;
  // The handle is cleared before Attack because this routine is still executing. Otherwise
  // StartCooldown could find it running and return, leaving readyAttack false with no timer to
  // restore it. Attack then repeats the cycle while attackMode holds.
  attackTimer = {};
  Attack();
}

void Enemy::Damage(float damage, BodyPart bodyPart) {
  // A body already dead this frame (its removal waits for the frame's end) takes no more:
  // a second blow would leave a second corpse and count a second death.
  if (_dead || !enemyData) return;
  // With a factor of 1.5, a 20-point head hit takes 30 health and a body hit takes 20.
  if (bodyPart == BodyPart::Head) health -= config->headShotDamageMultiplier * damage;
  else if (bodyPart == BodyPart::Body) health -= damage;
  if (!damaged) {
    damaged = true;
    if (engine::GameObject* cont = healthBarCont.Get()) cont->SetActive(true);
  }
  if (health <= 0.0f) Death();
  else UpdateHealthBar();
}

void Enemy::UpdateHealthBar() {
  EnemyHealthBar* bar = healthBar.Get();
  if (!bar || !enemyData) return;
  const float f = health / enemyData->health;
  bar->SetFillAmount(f);
  // Both thresholds are exclusive. Out of 100 health, 75 shows the high colour, 45 the middle one
  // and 20 the low one.
  bar->SetColor(f > 0.6f ? highHealthColor : f > 0.3f ? midHealthColor : lowHealthColor);
}

void Enemy::Death() {
  if (_dead) return;
  // Set before onDeath is raised, so a listener that calls back into Damage or Death returns
  // early.
  _dead = true;
  onDeath.Raise();
  if (_item) {
    engine::Transform* t = transform();
    engine::GameObject* corpse = engine::Instantiate(*_item, t->position(), t->rotation());
    auto* corpseBones = corpse->GetComponent<::game::RagdollBones>();
    // The pose is copied while the live figure still exists, before Destroy below.
    if (corpseBones && RagdollBones) corpseBones->SetBones(RagdollBones->Bones);
  }
  PlayDeathSound();
  engine::Destroy(gameObject());
}

void Enemy::PlayDeathSound() {
  AudioManager* audio = AudioManager::Instance;
  if (!audio) return;
  if (id == "zombie" || id == "vampire" || id == "bandit") audio->PlayEnemyDeath();
  else if (id == "wolf") audio->PlayWolfDeath();
  else if (id == "oboroten") audio->PlayWerewolfDeath();
}

}  // namespace game
