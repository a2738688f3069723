/*
 * Fires and reloads through Gun, adding the revolver's sound after each; FireRay gets false here,
 * unlike the rifle.
 */
#include "game/items/Revolver.h"

#include "game/audio/AudioManager.h"

namespace game {

void Revolver::Shot() {
  FireRay(false);
  if (AudioManager::Instance) AudioManager::Instance->PlayRevolverShot();
}

void Revolver::StartRecharge() {
  Gun::StartRecharge();
  if (AudioManager::Instance) AudioManager::Instance->PlayRevolverReload();
}

}  // namespace game
