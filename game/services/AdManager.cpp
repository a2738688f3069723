/*
 * Drives the advert service and turns its notifications into analytics events and game events.
 * Awake claims the single instance slot, Start subscribes and initializes the service, and the
 * initialized notification requests the first adverts. From then on each advert type renews
 * itself: its hidden and display-failed handlers request the next one. Rewarded and interstitial
 * handlers share one result field, which carries a click forward to the handler that reports the
 * outcome. An interstitial that cannot be shown is passed back to the timer.
 */
#include "game/services/AdManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/services/AdRevenueAnalytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/InterstitialTimer.h"
#include "game/services/RewardAdManager.h"

namespace game {
using engine::Log;

namespace {
// Nothing is escaped, so placement and result must hold no quotes or backslashes.
std::string RewardText(const std::string& placement, const std::string& result) {
  // Written by hand, P and R as they come: the texts the studio's dashboards match.
  return "{\"ad_type\": \"reward\", \"placement\": \"" + placement + "\", \"result\": \"" + result + "\"}";
}
std::string InterText(const std::string& result) {
  return "{\"ad_type\": \"interstitial\", \"placement\": \"ad_inter\", \"result\": \"" + result + "\"}";
}
}  // namespace

const char* AdManager::PlacementName(RewardPlacement placement) {
  switch (placement) {
    case RewardPlacement::Revive: return "Revive";
  }
  // Reached only by a value outside the enum. A new placement needs its own case above, or its
  // reports carry no name.
  return "";
}

void AdManager::Awake() {
  // An instance that is already being destroyed does not count, so a new manager can take over the
  // slot from it.
  if (_instance && _instance != this && !_instance->gameObject()->isDestroying()) {
    // Lets Start return early should it still run on this object, so a duplicate does not
    // subscribe or initialize the service a second time.
    _duplicate = true;
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  rewardFailReportCD = 0.0f;
  engine::DontDestroyOnLoad(gameObject());
  // The callback holds this, so OnDestroy has to unregister it. Both branches of each conditional
  // are made json so that their types agree, and an absent value is dumped as null.
  engine::StateDump::Register("ads", [this](nlohmann::json& j) {
    InterstitialTimer* t = interstitialTimer.Get();
    j = {{"result", result ? nlohmann::json(*result) : nlohmann::json(nullptr)},
         {"rewardFailReportCD", rewardFailReportCD},
         {"rewardedReady", service && service->IsRewardedAdReady(rewardedAdUnitId)},
         {"interstitialReady", service && service->IsInterstitialReady(interstitialAdUnitId)},
         {"isAdShowing", t ? nlohmann::json(t->isAdShowing) : nlohmann::json(nullptr)},
         {"timer", t ? nlohmann::json(t->timer) : nlohmann::json(nullptr)},
         {"callBackTimer", t ? nlohmann::json(t->callBackTimer) : nlohmann::json(nullptr)},
         {"adAlert", _adAlert.Get() && _adAlert->gameObject()->activeInHierarchy() ? nlohmann::json(_adAlert->text)
                                                                                   : nlohmann::json(nullptr)}};
  });
}

void AdManager::Start() {
  if (_duplicate) return;
  if (service) {
    // Subscribed before Initialize, so the notification is caught even if the service raises it
    // during that call.
    service->onInitialized.Add(this, &AdManager::OnSdkInitialized);
    service->SetSdkKey(sdkKey);
    service->Initialize();
    RegisterNotifications();
  }
  // Activated last, once the instance slot and the service subscriptions are in place, and also
  // when there is no service.
  if (auto* t = interstitialTimer.Get()) t->gameObject()->SetActive(true);
  if (auto* r = rewardAdManager.Get()) r->gameObject()->SetActive(true);
}

void AdManager::OnDestroy() {
  // A duplicate does not hold the slot, so its end must not clear the live manager's instance or
  // state dump.
  if (_instance != this) return;
  _instance = nullptr;
  engine::StateDump::Unregister("ads");
  // The service is not owned and can outlive this object, so its events must drop their pointers
  // to it. Any event added in RegisterNotifications needs its RemoveAll here as well.
  if (!service || !_registered) return;
  IAdService& s = *service;
  s.onInitialized.RemoveAll(this);
  s.onRewardedHidden.RemoveAll(this);
  s.onRewardedDisplayed.RemoveAll(this);
  s.onRewardedReceivedReward.RemoveAll(this);
  s.onRewardedDisplayFailed.RemoveAll(this);
  s.onRewardedClicked.RemoveAll(this);
  s.onRewardedRevenuePaid.RemoveAll(this);
  s.onInterstitialHidden.RemoveAll(this);
  s.onInterstitialDisplayFailed.RemoveAll(this);
  s.onInterstitialDisplayed.RemoveAll(this);
  s.onInterstitialClicked.RemoveAll(this);
  s.onInterstitialRevenuePaid.RemoveAll(this);
  s.onBannerClicked.RemoveAll(this);
  s.onBannerCollapsed.RemoveAll(this);
  s.onBannerExpanded.RemoveAll(this);
  s.onBannerLoaded.RemoveAll(this);
  s.onBannerLoadFailed.RemoveAll(this);
  s.onBannerRevenuePaid.RemoveAll(this);
}

void AdManager::RegisterNotifications() {
  IAdService& s = *service;
  _registered = true;
  s.onRewardedHidden.Add(this, &AdManager::OnRewardedHidden);
  s.onRewardedDisplayed.Add(this, &AdManager::OnRewardedDisplayed);
  s.onRewardedReceivedReward.Add(this, &AdManager::OnRewardedReceivedReward);
  s.onRewardedDisplayFailed.Add(this, &AdManager::OnRewardedDisplayFailed);
  s.onRewardedClicked.Add(this, &AdManager::OnRewardedClicked);
  // A second listener on the reward event, for logging only; the single RemoveAll for that event
  // drops both.
  s.onRewardedReceivedReward.Add(this, &AdManager::OnRewardedReceivedRewardLog);
  s.onRewardedRevenuePaid.Add(this, &AdManager::OnRewardedRevenuePaid);
  s.onInterstitialHidden.Add(this, &AdManager::OnInterstitialHidden);
  s.onInterstitialDisplayFailed.Add(this, &AdManager::OnInterstitialDisplayFailed);
  s.onInterstitialDisplayed.Add(this, &AdManager::OnInterstitialDisplayed);
  s.onInterstitialClicked.Add(this, &AdManager::OnInterstitialClicked);
  s.onInterstitialRevenuePaid.Add(this, &AdManager::OnInterstitialRevenuePaid);
  s.onBannerClicked.Add(this, &AdManager::OnBannerClicked);
  s.onBannerCollapsed.Add(this, &AdManager::OnBannerCollapsed);
  s.onBannerExpanded.Add(this, &AdManager::OnBannerExpanded);
  s.onBannerLoaded.Add(this, &AdManager::OnBannerLoaded);
  s.onBannerLoadFailed.Add(this, &AdManager::OnBannerLoadFailed);
  s.onBannerRevenuePaid.Add(this, &AdManager::OnBannerRevenuePaid);
}

// Starts the loading cycle. Without these two requests no advert would become ready, since the
// later ones are made only after an advert was hidden or failed to display.
void AdManager::OnSdkInitialized() {
  Log::Info("[" + service->vendorName() + "] SDK Initialized.");
  service->LoadRewardedAd(rewardedAdUnitId);
  service->LoadInterstitial(interstitialAdUnitId);
}

void AdManager::Update() { rewardFailReportCD -= engine::Time::deltaTime; }

// Carries the advert events to analytics; paid revenue goes through AdRevenueAnalytics instead.
void AdManager::Report(const std::string& eventName, const std::string& parameters) {
  AnalyticsEvents::ReportEvent(eventName, parameters);
}

void AdManager::ShowRewarded(RewardPlacement rewardPlacement) {
  const std::string placement = PlacementName(rewardPlacement);
  if (service && service->IsRewardedAdReady(rewardedAdUnitId)) {
    service->ShowRewardedAd(rewardedAdUnitId, placement);
    // Success here means that an advert was available and requested. Whether it started or earned
    // its reward is reported by the handlers below.
    Report("video_ads_available", RewardText(placement, "success"));
    return;
  }
  Log::Warning("[Rewarded] Reward is not ready!");
  // Limits the report, not the attempt: after one report the cooldown is 60, so a further try 30 s
  // later only logs the warning, and one after 61 s reports again. The test is strict, so at
  // exactly 0 nothing is sent.
  if (rewardFailReportCD < 0.0f) {
    Report("video_ads_available", RewardText(placement, "not_available"));
    rewardFailReportCD = 60.0f;
  }
}

void AdManager::ShowInterstitialWithCountdown() { StartRoutine(ShowInterstitial()); }

// A coroutine that shows 3, 2 and 1 for a second each and then hides the label before the advert
// opens. A missing label changes only the display; the wait stays the same.
engine::Routine AdManager::ShowInterstitial() {
  engine::ui::Label* alert = _adAlert.Get();
  if (alert) alert->gameObject()->SetActive(true);
  for (int n = 3; n >= 1; --n) {
    if (alert) alert->text = "Ad starts in " + std::to_string(n) + "...";
    co_await engine::WaitSeconds(1.0f);
  }
  if (alert) alert->gameObject()->SetActive(false);
  // Asked after the countdown, so the answer is fresh when the advert is due. If it is not ready,
  // the timer must be told, as no closing notification will follow.
  if (service && service->IsInterstitialReady(interstitialAdUnitId)) {
    service->ShowInterstitial(interstitialAdUnitId);
  } else {
    Log::Warning("[Interstitial] Warning");
    InterstitialNotShown();
  }
}

void AdManager::InterstitialNotShown() {
  if (auto* t = interstitialTimer.Get()) t->OnAdNotShown();
}

void AdManager::ShowAdDebug() {
  if (service) service->ShowMediationDebugger();
}

// --- rewarded ---
void AdManager::OnRewardedHidden(const std::string&, const AdInfo&) {
  Log::Info("[Rewarded] Reward ad hidden");
  // The shown advert is used up, so the next one is requested as soon as it closes. Closing grants
  // nothing; the reward comes only from OnRewardedReceivedReward.
  service->LoadRewardedAd(rewardedAdUnitId);
}

void AdManager::OnRewardedDisplayed(const std::string&, const AdInfo& info) {
  Log::Info("[Rewarded] Starting to show ad: " + info.placement);
  Report("video_ads_start", RewardText(info.placement, "start"));
}

void AdManager::OnRewardedReceivedReward(const std::string&, const AdReward& reward, const AdInfo& info) {
  Log::Info("[Rewarded] Reward received: " + std::to_string(reward.amount) + " " + reward.label);
  // A click recorded earlier outranks watched. An unset result also differs from clicked, so it
  // becomes watched and the dereference below has a value.
  if (result != "clicked") result = "watched";
  Report("video_ads_watch", RewardText(info.placement, *result));
  // Raised before result is cleared, so listeners can still read the outcome. A clicked left
  // standing would be reported for the next advert too.
  OnRewardedAdSuccess.Raise(info);
  result = "";
}

void AdManager::OnRewardedDisplayFailed(const std::string&, const AdError& error, const AdInfo& info) {
  Log::Error("[Rewarded] Error: " + error.message);
  // The event text says fail while result holds failed; the interstitial handler sends failed in
  // both places.
  Report("video_ads_start", RewardText(info.placement, "fail"));
  result = "failed";
  service->LoadRewardedAd(rewardedAdUnitId);
}

void AdManager::OnRewardedClicked(const std::string&, const AdInfo&) { result = "clicked"; }

void AdManager::OnRewardedReceivedRewardLog(const std::string&, const AdReward&, const AdInfo&) {
  Log::Info("[Rewarded] Reward received");
}

void AdManager::OnRewardedRevenuePaid(const std::string& adUnit, const AdInfo& info) {
  Log::Info("[Rewarded] Reward Revenue");
  AdRevenueAnalytics::OnAdRevenuePaidEvent(adUnit, info);
}

// --- interstitial ---
void AdManager::OnInterstitialHidden(const std::string&, const AdInfo& info) {
  Log::Info("[Interstitial] Hidden");
  if (result != "clicked") result = "watched";
  // Requests the next interstitial before the closing is announced, so loading does not wait for
  // the listeners.
  service->LoadInterstitial(interstitialAdUnitId);
  Report("video_ads_watch", InterText(*result));
  // Listeners run while result still holds watched or clicked; it is cleared only afterwards, and
  // the success event follows last.
  OnInterstitialAdClosed.Raise(info);
  result = "";
  Report("video_ads_success", "{\"ad_type\": \"interstitial\", \"placement\": \"ad_inter\"}");
}

void AdManager::OnInterstitialDisplayFailed(const std::string&, const AdError& error, const AdInfo&) {
  Log::Error("[Interstitial] Ad Display Failed: " + error.message);
  Report("video_ads_start", InterText("failed"));
  result = "failed";
  service->LoadInterstitial(interstitialAdUnitId);
  // A failed display brings no closing, so the timer is released here, just as when no advert was
  // ready after the countdown.
  InterstitialNotShown();
}

void AdManager::OnInterstitialDisplayed(const std::string&, const AdInfo&) {
  Log::Info("[Interstitial] Displaying Ad");
  Report("video_ads_start", InterText("start"));
}

void AdManager::OnInterstitialClicked(const std::string&, const AdInfo&) {
  Log::Info("[Interstitial] Ad been clicked");
  // Kept until OnInterstitialHidden, which then reports clicked in place of watched.
  result = "clicked";
}

void AdManager::OnInterstitialRevenuePaid(const std::string& adUnit, const AdInfo& info) {
  Log::Info("[Interstitial] AdRevenuePaid");
  AdRevenueAnalytics::OnAdRevenuePaidEvent(adUnit, info);
}

// --- banner (never shown; followed all the same) ---
void AdManager::OnBannerClicked(const std::string&, const AdInfo&) { Log::Info("[Banner] OnAdClickedEvent"); }
void AdManager::OnBannerCollapsed(const std::string&, const AdInfo&) { Log::Info("[Banner] OnAdCollapsedEvent"); }
void AdManager::OnBannerExpanded(const std::string&, const AdInfo&) { Log::Info("[Banner] OnAdExpandedEvent"); }
void AdManager::OnBannerLoaded(const std::string&, const AdInfo&) { Log::Info("[Banner] OnAdLoadedEvent"); }
// The error comes as a pointer here, unlike in the other failure handlers, and may be null; the
// line is then logged without details.
void AdManager::OnBannerLoadFailed(const std::string&, const AdError* error) {
  Log::Info(std::string("[Banner] OnAdLoadFailedEvent") + (error ? error->text() : std::string()));
}
void AdManager::OnBannerRevenuePaid(const std::string& adUnit, const AdInfo& info) {
  Log::Info("[Banner] OnAdRevenuePaidEvent");
  AdRevenueAnalytics::OnAdRevenuePaidEvent(adUnit, info);
}

}  // namespace game
