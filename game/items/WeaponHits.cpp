/*
 * Finds the enemy or part behind a struck object, then damages or slows it where asked. The
 * searches differ: the collider's own object, the part's owner, the attached rigid body, the
 * parents or the children. A null argument or a failed search gives false or nullptr and changes
 * nothing.
 */
#include "game/items/WeaponHits.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyPart.h"

namespace game {

EnemyPart* EnemyPartOf(engine::Collider* c) { return c ? c->GetComponent<EnemyPart>() : nullptr; }

bool DamagePartOf(engine::Collider* hit, float damage) {
  EnemyPart* part = EnemyPartOf(hit);
  if (!part) return false;
  part->Damage(damage);
  return true;
}

bool DamageBodyOf(EnemyPart* part, float damage) {
  Enemy* enemy = part ? part->enemy.Get() : nullptr;
  if (!enemy) return false;
  enemy->Damage(damage, EnemyPart::BodyPart::Body);
  return true;
}

bool BurnBodyOf(engine::Collider* inFire, float damage) {
  engine::RigidBody* body = inFire ? inFire->attachedRigidBody() : nullptr;
  Enemy* enemy = body ? body->GetComponent<Enemy>() : nullptr;
  if (!enemy) return false;
  enemy->Damage(damage, EnemyPart::BodyPart::Body);
  return true;
}

bool SlowEnemyOf(engine::Collider* inWire, bool slowed) {
  Enemy* enemy = inWire ? inWire->GetComponentInParent<Enemy>(true) : nullptr;
  if (!enemy) return false;
  // An enemy without enemyData gets 1.0 even in the wire, and the call still returns true because
  // an enemy was found.
  enemy->ChangeSpeedMultiplier(slowed && enemy->enemyData ? enemy->enemyData->wireSlowSpeedMultiplier : 1.0f);
  return true;
}

EnemyPart* FirstPartIn(engine::GameObject* target) { return target ? target->GetComponentInChildren<EnemyPart>(true) : nullptr; }

}  // namespace game
