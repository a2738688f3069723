/*
 * Wraps the base Weapon's use and hit steps with shovel sounds and selects the axe's record from
 * the config.
 */
#include "game/items/Axe.h"

#include "game/audio/AudioManager.h"

namespace game {

void Axe::Awake() {
  Weapon::Awake();
  weaponData = config.axe;
}

void Axe::OnUse() {
  // Asked before the base call, so the sound depends on the state before this swing.
  if (CanAttack() && AudioManager::Instance) AudioManager::Instance->PlayShovelSwing();
  Weapon::OnUse();
}

bool Axe::Hit(EnemyPart& enemyPart) {
  const bool hit = Weapon::Hit(enemyPart);
  if (AudioManager::Instance) AudioManager::Instance->PlayShovelHit();
  return hit;
}

}  // namespace game
