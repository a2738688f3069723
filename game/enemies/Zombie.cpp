/*
 * Gives a zombie its own config record after the base wake-up.
 */
#include "game/enemies/Zombie.h"

namespace game {

void Zombie::Awake() {
  Enemy::Awake();
  if (config) enemyData = &config->zombie;
}

}  // namespace game
