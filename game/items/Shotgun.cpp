/*
 * Gives the shotgun its shot and reload, each followed by its sound when an AudioManager exists.
 */
#include "game/items/Shotgun.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace game {

void Shotgun::Shot() {
  engine::Log::Info("shot");
  FireRay(true);
  if (AudioManager::Instance) AudioManager::Instance->PlayShotgunShot();
}

void Shotgun::StartRecharge() {
  Gun::StartRecharge();
  if (AudioManager::Instance) AudioManager::Instance->PlayShotgunReload();
}

}  // namespace game
