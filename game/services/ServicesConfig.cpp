/*
 * Describes the service settings as field tables that tie each name to a struct member, with a
 * unit and range where one is given. The ServicesConfig table joins the other two groups under
 * "analytics" and "ads".
 */
#include "game/services/ServicesConfig.h"

#include "engine/core/FieldTable.h"

namespace game {
using engine::Row;

const engine::FieldTable<AnalyticsSettings>& AnalyticsSettings::Fields() {
  // Built once, on the first call; later calls return the same table, so references to it stay
  // valid while the program runs.
  static const engine::FieldTable<AnalyticsSettings> table{
      "AnalyticsSettings",
      {
          Row("maxFileBytes", &AnalyticsSettings::maxFileBytes, "bytes", {4096, 1073741824}),
          Row("queueLimit", &AnalyticsSettings::queueLimit, "lines", {16, 1000000}),
          Row("diskReserveBytes", &AnalyticsSettings::diskReserveBytes, "bytes", {0, 1073741824}),
      }};
  return table;
}

const engine::FieldTable<AdSettings>& AdSettings::Fields() {
  // These ranges repeat the limits noted beside the members in the header, so a change to one
  // needs the other.
  static const engine::FieldTable<AdSettings> table{
      "AdSettings",
      {
          Row("rewardedAdUnitId", &AdSettings::rewardedAdUnitId),
          Row("interstitialAdUnitId", &AdSettings::interstitialAdUnitId),
          Row("bannerAdUnitId", &AdSettings::bannerAdUnitId),
          Row("adPlatform", &AdSettings::adPlatform),
          Row("networkName", &AdSettings::networkName),
          Row("loadDelay", &AdSettings::loadDelay, "s", {0, 600}),
          Row("advertSeconds", &AdSettings::advertSeconds, "s", {0.5, 120}),
          Row("revenue", &AdSettings::revenue, "USD", {0, 100}),
          Row("neverLoad", &AdSettings::neverLoad),
          Row("failDisplay", &AdSettings::failDisplay),
          Row("interstitialInterval", &AdSettings::interstitialInterval, "s", {1, 3600}),
      }};
  return table;
}

const engine::FieldTable<ServicesConfig>& ServicesConfig::Fields() {
  static const engine::FieldTable<ServicesConfig> table{
      "ServicesConfig",
      {
          Row("analytics", &ServicesConfig::analytics),
          Row("ads", &ServicesConfig::ads),
      }};
  return table;
}

}  // namespace game
