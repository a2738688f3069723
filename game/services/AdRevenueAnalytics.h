#pragma once
#include <string>

namespace game {

struct AdInfo;

// Sends the revenue of every advert shown to the revenue analytics service as
// "ad_impression" with six parameters in this order: ad_platform (the ad platform name of
// the settings), ad_source (the advert network), ad_unit_name, ad_format (the placement),
// currency "USD", value (the revenue, a number).
class AdRevenueAnalytics {
 public:
  // The ad platform name sent with every event (services.json).
  static inline std::string adPlatform = "local_ads";
  static void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
};

}  // namespace game
