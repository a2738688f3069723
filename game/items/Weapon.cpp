/*
 * Runs a melee swing as two timed routines guarded by two flags. OnUse raises attackMoment and
 * starts Swing; after the delay Attack casts the ray and clears canAttack until Recharge ends. A
 * new swing needs both flags at rest, and KillTimers puts them back there.
 */
#include "game/items/Weapon.h"

#include "engine/physics/Physics.h"
#include "game/items/WeaponHits.h"
#include "game/player/Grabber.h"

namespace game {

void Weapon::OnUse() {
  if (!canAttack || attackMoment) return;
  attackMoment = true;
  attackDamageTimer = StartRoutine(Swing());
}

engine::Routine Weapon::Swing() {
  if (animator) animator->SetTrigger("Attack");
  // With the default delays of 0.4 and 1 s, a press at 0 s tests for a hit at about 0.4 s, and the
  // next press counts from about 1.4 s.
  co_await engine::WaitSeconds(weaponData.damageDelay);
  attackMoment = false;
  attackDamageTimer = {};
  Attack();
}

void Weapon::Attack() {
  // Where the player looks now, not where they looked at the press.
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(Grabber::GetRay(), hit, weaponData.attackDistance, config.enemyMask,
                               engine::QueryTriggerInteraction::Ignore))
    if (EnemyPart* part = EnemyPartOf(hit.collider)) Hit(*part);
  // Reached whether or not the ray struck an enemy, so a miss costs the same lockout as a hit.
  canAttack = false;
  attackRechargeTimer = StartRoutine(Recharge());
}

engine::Routine Weapon::Recharge() {
  co_await engine::WaitSeconds(weaponData.attackDelay);
  attackRechargeTimer = {};
  canAttack = true;
}

bool Weapon::Hit(EnemyPart& enemyPart) { return DamageBodyOf(&enemyPart, weaponData.damage); }

void Weapon::KillTimers() {
  // The flags say what is pending: on deactivation the routines are already stopped.
  if (!canAttack) {
    if (attackRechargeTimer.IsRunning()) StopRoutine(attackRechargeTimer);
    attackRechargeTimer = {};
    canAttack = true;
  }
  if (attackMoment) {
    if (attackDamageTimer.IsRunning()) StopRoutine(attackDamageTimer);
    attackDamageTimer = {};
    attackMoment = false;
  }
}

void Weapon::OnUnSelect() {
  Item::OnUnSelect();
  KillTimers();
}

void Weapon::OnDrop() {
  Item::OnDrop();
  KillTimers();
}

void Weapon::OnDisable() {
  Item::OnDisable();
  KillTimers();
}

}  // namespace game
