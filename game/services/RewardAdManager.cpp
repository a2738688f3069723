/*
 * Requests the revive advert from the ad manager and, while enabled, listens for its reward event;
 * the handler reports analytics for the "Revive" placement only but logs each reward.
 */
#include "game/services/RewardAdManager.h"

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

void RewardAdManager::ShowAdRevive() {
  if (AdManager* m = AdManager::Instance()) m->ShowRewarded(AdManager::RewardPlacement::Revive);
}

void RewardAdManager::OnEnable() {
  if (AdManager* m = AdManager::Instance()) m->OnRewardedAdSuccess.Add(this, &RewardAdManager::OnRewarded);
}

// Names the same object and method as OnEnable, so the two calls pair up.
void RewardAdManager::OnDisable() {
  if (AdManager* m = AdManager::Instance()) m->OnRewardedAdSuccess.Remove(this, &RewardAdManager::OnRewarded);
}

void RewardAdManager::OnRewarded(const AdInfo& info) {
  if (info.placement == "Revive")
    AnalyticsEvents::ReportEvent("video_ads_success", "{\"ad_type\": \"rewarded\", \"placement\": \"ad_revive\"}");
  engine::Log::Info("[Rewarded] Reward success");
}

}  // namespace game
