/*
 * Adds sounds to the base melee swing and picks the shovel's record.
 */
#include "game/items/Shovel.h"

#include "game/audio/AudioManager.h"

namespace game {

void Shovel::Awake() {
  Weapon::Awake();
  weaponData = config.shovel;
}

void Shovel::OnUse() {
  // Asked before the base call, which starts the swing and so makes CanAttack false.
  if (CanAttack() && AudioManager::Instance) AudioManager::Instance->PlayShovelSwing();
  Weapon::OnUse();
}

bool Shovel::Hit(EnemyPart& enemyPart) {
  const bool hit = Weapon::Hit(enemyPart);
  if (AudioManager::Instance) AudioManager::Instance->PlayShovelHit();
  return hit;
}

}  // namespace game
