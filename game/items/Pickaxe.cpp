/*
 * Wraps the Weapon calls with the pickaxe's record and the shovel sounds.
 */
#include "game/items/Pickaxe.h"

#include "game/audio/AudioManager.h"

namespace game {

void Pickaxe::Awake() {
  Weapon::Awake();
  weaponData = config.pickaxe;
}

void Pickaxe::OnUse() {
  // Asked before Weapon::OnUse runs, so a refused swing stays silent.
  if (CanAttack() && AudioManager::Instance) AudioManager::Instance->PlayShovelSwing();
  Weapon::OnUse();
}

bool Pickaxe::Hit(EnemyPart& enemyPart) {
  const bool hit = Weapon::Hit(enemyPart);
  if (AudioManager::Instance) AudioManager::Instance->PlayShovelHit();
  return hit;
}

}  // namespace game
