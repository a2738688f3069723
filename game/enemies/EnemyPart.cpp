/*
 * Hands damage on one hit collider to its enemy, adding which body part was struck.
 */
#include "game/enemies/EnemyPart.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"

namespace game {

void EnemyPart::Damage(float damage) {
  if (Enemy* e = enemy.Get()) e->Damage(damage, bodyPart);
}

void EnemyPart::Awake() { col = GetComponent<engine::Collider>(); }

}  // namespace game
