/*
 * Writes one log line for a revive request and returns at once.
 */
#include "game/services/RewardAdManager.h"

#include "engine/core/Log.h"

namespace game {
void RewardAdManager::ShowAdRevive() { engine::Log::Info("[Rewarded] ShowAdRevive: placement Revive (no ad service in this build)"); }
}  // namespace game
