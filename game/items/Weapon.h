#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/items/Item.h"
#include "game/items/WeaponConfig.h"

namespace game {

class EnemyPart;

// Base of the melee weapons (shovel, pickaxe, axe; the molotov only as a base). A swing
// plays "Attack", tests for a hit damageDelay later with a short ray where the player then
// looks, damages the enemy behind the struck part as a body hit, and locks the weapon for
// attackDelay. Unselecting or dropping it cancels a swing (no damage) and ends the lockout.
// Hooks: OnUse (swing), OnUnSelect / OnDrop (cancel), OnDisable (the same, as deactivation
// stops the timers). Reads WeaponConfig (weapons.json).
class Weapon : public Item {
 public:
  // --- authored ---
  WeaponConfig config;
  engine::Ref<engine::Animator> animator;  // trigger "Attack"

  // Ready to strike now: no lockout and no swing under way.
  virtual bool CanAttack() { return canAttack && !attackMoment; }

  void OnUse() override;
  void OnUnSelect() override;
  void OnDrop() override;
  void OnDisable() override;

  // --- state, for the dump and tests ---
  bool canAttackNow() const { return canAttack; }
  bool swinging() const { return attackMoment; }
  const WeaponData& record() const { return weaponData; }

 protected:
  // A hit on a collider that carries an enemy part: the owning enemy takes the damage as a
  // body hit. Returns whether there was an enemy.
  virtual bool Hit(EnemyPart& enemyPart);

  WeaponData weaponData;

 private:
  engine::Routine Swing();
  engine::Routine Recharge();
  void Attack();
  void KillTimers();

  bool canAttack = true;
  bool attackMoment = false;
  engine::RoutineHandle attackRechargeTimer;
  engine::RoutineHandle attackDamageTimer;
};

}  // namespace game
