/*
 * Fires and reloads through Gun, adding the rifle's sounds and a log line; FireRay gets true here,
 * unlike the revolver.
 */
#include "game/items/Riffle.h"

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

namespace game {

void Riffle::Shot() {
  engine::Log::Info("shot");
  FireRay(true);
  if (AudioManager::Instance) AudioManager::Instance->PlayRifleShot();
}

void Riffle::StartRecharge() {
  Gun::StartRecharge();
  if (AudioManager::Instance) AudioManager::Instance->PlayRifleReload();
}

}  // namespace game
