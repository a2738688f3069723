#pragma once
// The game's one gateway to the ad service (IAdService): starts it with the SDK key, keeps
// one rewarded advert and one interstitial loaded, shows a rewarded advert for a named
// placement, shows an interstitial after a 3-second on-screen countdown, follows every
// notification with a log line and, for most, an analytics event, and passes on a
// rewarded advert's reward (OnRewardedAdSuccess) and an interstitial's closing
// (OnInterstitialAdClosed). It survives scene loads; a later copy removes itself.
// Hooks: Awake (instance slot), Start (service start-up, activates the timer and the
// reward manager), Update (the not-available cooldown), OnDestroy (listeners).
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/services/AdService.h"

namespace engine::ui {
class Label;
}

namespace game {

class InterstitialTimer;
class RewardAdManager;

class AdManager : public engine::Behaviour {
 public:
  enum class RewardPlacement : int32_t { Revive = 0 };
  static const char* PlacementName(RewardPlacement placement);

  static AdManager* Instance() { return _instance; }

  std::string rewardedAdUnitId;
  std::string interstitialAdUnitId;
  std::string bannerAdUnitId;
  engine::Ref<InterstitialTimer> interstitialTimer;
  engine::Ref<RewardAdManager> rewardAdManager;
  engine::Ref<engine::ui::Label> _adAlert;
  engine::Event<const AdInfo&> OnRewardedAdSuccess;
  engine::Event<const AdInfo&> OnInterstitialAdClosed;
  float rewardFailReportCD = 0.0f;  // [s] cooldown of the not-available report; no lower bound
  std::optional<std::string> result;  // "clicked", "watched", "failed" or ""; none at first

  // The ad service it drives (not owned) and the key it starts it with (never logged).
  IAdService* service = nullptr;
  std::string sdkKey;

  void ShowRewarded(RewardPlacement rewardPlacement);
  void ShowInterstitialWithCountdown();
  void ShowAdDebug();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline AdManager* _instance = nullptr;
  engine::Routine ShowInterstitial();
  void OnSdkInitialized();
  void RegisterNotifications();
  void Report(const std::string& eventName, const std::string& parameters);
  // The interstitial timer waits for a close that will not come: let it try again.
  void InterstitialNotShown();

  void OnRewardedHidden(const std::string& adUnit, const AdInfo& info);
  void OnRewardedDisplayed(const std::string& adUnit, const AdInfo& info);
  void OnRewardedReceivedReward(const std::string& adUnit, const AdReward& reward, const AdInfo& info);
  void OnRewardedDisplayFailed(const std::string& adUnit, const AdError& error, const AdInfo& info);
  void OnRewardedClicked(const std::string& adUnit, const AdInfo& info);
  void OnRewardedReceivedRewardLog(const std::string& adUnit, const AdReward& reward, const AdInfo& info);
  void OnRewardedRevenuePaid(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialHidden(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialDisplayFailed(const std::string& adUnit, const AdError& error, const AdInfo& info);
  void OnInterstitialDisplayed(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialClicked(const std::string& adUnit, const AdInfo& info);
  void OnInterstitialRevenuePaid(const std::string& adUnit, const AdInfo& info);
  void OnBannerClicked(const std::string& adUnit, const AdInfo& info);
  void OnBannerCollapsed(const std::string& adUnit, const AdInfo& info);
  void OnBannerExpanded(const std::string& adUnit, const AdInfo& info);
  void OnBannerLoaded(const std::string& adUnit, const AdInfo& info);
  void OnBannerLoadFailed(const std::string& adUnit, const AdError* error);
  void OnBannerRevenuePaid(const std::string& adUnit, const AdInfo& info);

  bool _duplicate = false;
  bool _registered = false;
};

}  // namespace game
