#pragma once
#include "engine/core/Engine.h"

namespace game {

// Offers the rewarded advert behind the death panel's revive button. The revive itself
// never waits for the advert; until an ad service is wired in, the request is only logged.
class RewardAdManager : public engine::Behaviour {
 public:
  void ShowAdRevive();
};

}  // namespace game
