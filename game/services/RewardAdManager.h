#pragma once
#include "engine/core/Engine.h"

namespace game {

struct AdInfo;

// Offers the rewarded advert behind the death panel's revive button, and reports the
// revive placement's reward. The revive itself never waits for the advert.
// Hooks: OnEnable / OnDisable (the ad manager's reward event).
class RewardAdManager : public engine::Behaviour {
 public:
  void ShowAdRevive();
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRewarded(const AdInfo& info);
};

}  // namespace game
