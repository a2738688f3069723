/*
 * Turns one paid-advert notification into one "ad_impression" event, and drops it silently while
 * no revenue service is installed.
 */
#include "game/services/AdRevenueAnalytics.h"

#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"

namespace game {

void AdRevenueAnalytics::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const AdInfo& adInfo) {
  IRevenueAnalyticsService* s = AnalyticsServices::revenue;
  if (!s) return;
  // The ad unit name comes from adInfo; the separate id argument is ignored. Revenue stays a
  // double, so it is sent as a number.
  s->LogEvent("ad_impression", {
                                   {"ad_platform", adPlatform},
                                   {"ad_source", adInfo.networkName},
                                   {"ad_unit_name", adInfo.adUnitIdentifier},
                                   {"ad_format", adInfo.placement},
                                   {"currency", std::string("USD")},
                                   {"value", adInfo.revenue},
                               });
}

}  // namespace game
