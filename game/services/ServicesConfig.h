#pragma once
#include <string>

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The local analytics file.
struct AnalyticsSettings {
  int maxFileBytes = 1 << 20;  // [bytes] [Limit: 4096..1073741824] the file rotates to .1 before passing it
  int queueLimit = 4096;       // [lines] [Limit: 16..1000000] lines waiting for the disk before new ones drop
  int diskReserveBytes = 1 << 20;  // [bytes] [Limit: 0..1073741824] free space left for the store

  static const engine::FieldTable<AnalyticsSettings>& Fields();
};

// The local ad service and the ad manager's placements.
struct AdSettings {
  std::string rewardedAdUnitId = "local-rewarded";
  std::string interstitialAdUnitId = "local-interstitial";
  std::string bannerAdUnitId = "local-banner";
  std::string adPlatform = "local_ads";      // sent with every revenue event
  std::string networkName = "Local House Ads";
  float loadDelay = 2.0f;       // [s real time] [Limit: 0..600] from a load request to ready
  float advertSeconds = 5.0f;   // [s real time] [Limit: 0.5..120] until the close button shows
  float revenue = 0.0123f;      // [USD] [Limit: 0..100] paid per advert shown
  bool neverLoad = false;       // loads never finish (tests, and a build without adverts)
  bool failDisplay = false;     // every show fails with a display error
  float interstitialInterval = 60.0f;  // [s game time] [Limit: 1..3600] between interstitials

  static const engine::FieldTable<AdSettings>& Fields();
};

// services.json
struct ServicesConfig {
  AnalyticsSettings analytics;
  AdSettings ads;

  static const engine::FieldTable<ServicesConfig>& Fields();
};

}  // namespace game
