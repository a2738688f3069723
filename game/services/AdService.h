#pragma once
// What the game asks of an advertising mediation service. The builds here use the local
// stand-in (LocalAdService.h); a platform's SDK implements the same interface. All calls
// and notifications happen on the main thread.
#include <string>

#include "engine/core/Event.h"

namespace game {

// What a notification says about the advert it concerns.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string placement;    // the placement text the advert was shown with ("" for none)
  std::string networkName;  // the advert network that served it
  double revenue = 0.0;     // [USD]
};
struct AdError {
  std::string message;
  std::string text() const { return "AdError(" + message + ")"; }
};
struct AdReward {
  std::string label;
  int amount = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  // The vendor's name, as "[NAME] SDK Initialized." writes it.
  virtual const std::string& vendorName() const = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  virtual void ShowMediationDebugger() = 0;

  engine::Event<> onInitialized;

  engine::Event<const std::string&, const AdInfo&> onRewardedLoaded, onRewardedHidden, onRewardedDisplayed,
      onRewardedClicked, onRewardedRevenuePaid;
  engine::Event<const std::string&, const AdReward&, const AdInfo&> onRewardedReceivedReward;
  engine::Event<const std::string&, const AdError&, const AdInfo&> onRewardedDisplayFailed;
  engine::Event<const std::string&, const AdError&> onRewardedLoadFailed;

  engine::Event<const std::string&, const AdInfo&> onInterstitialLoaded, onInterstitialHidden, onInterstitialDisplayed,
      onInterstitialClicked, onInterstitialRevenuePaid;
  engine::Event<const std::string&, const AdError&, const AdInfo&> onInterstitialDisplayFailed;
  engine::Event<const std::string&, const AdError&> onInterstitialLoadFailed;

  engine::Event<const std::string&, const AdInfo&> onBannerClicked, onBannerCollapsed, onBannerExpanded, onBannerLoaded,
      onBannerRevenuePaid;
  // A null error (no details) is written as nothing.
  engine::Event<const std::string&, const AdError*> onBannerLoadFailed;
};

}  // namespace game
