/*
 * Starts and stops the local analytics and builds the advert objects, all from the configs. The
 * analytics objects are owned by one static record, while the rest of the game reaches them
 * through raw pointers in AnalyticsServices. StartAnalytics fills the record and publishes those
 * pointers; StopAnalytics withdraws them before it destroys anything. CreateAdManager does not use
 * that record: it makes a tree of scene objects and links their components to the manager.
 */
#include "content/services/ServicesContent.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "content/config/Configs.h"
#include "engine/core/Engine.h"
#include "engine/core/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/services/AdManager.h"
#include "game/services/AdRevenueAnalytics.h"
#include "game/services/AdRevenueAnalyticsStarter.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/InterstitialTimer.h"
#include "game/services/LocalAdService.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/RewardAdManager.h"
#include "game/services/ServiceKeys.h"
#include "game/ui/AdaptiveUIBothVertical.h"

namespace content {
namespace {
// Owns what the raw pointers in AnalyticsServices point to. Both front ends are built on the same
// file object, and a non-null file also serves as the mark that analytics are running.
struct Installed {
  std::unique_ptr<game::LocalAnalytics> analytics;
  std::unique_ptr<game::LocalRevenueAnalytics> revenue;
  std::shared_ptr<game::LocalAnalyticsFile> file;
};
// Created on first use and kept until the program ends, so the functions here and the dump
// callback all see the same record.
Installed& Services() {
  static Installed s;
  return s;
}
}  // namespace

// Stops any earlier session first, so calling it again flushes the old file and replaces
// everything instead of leaving stale pointers.
void StartAnalytics(const Configs& configs, const std::string& dataDir) {
  StopAnalytics();
  Installed& s = Services();
  game::AnalyticsSink::Options o;
  o.path = dataDir + "/analytics.jsonl";
  o.maxFileBytes = configs.services.analytics.maxFileBytes;
  o.queueLimit = static_cast<size_t>(configs.services.analytics.queueLimit);
  o.reserveBytes = configs.services.analytics.diskReserveBytes;
  // Made before the two front ends because both constructors take it; sharing one object sends
  // ordinary and revenue events to the same file.
  s.file = std::make_shared<game::LocalAnalyticsFile>(o);
  s.analytics = std::make_unique<game::LocalAnalytics>(s.file);
  s.revenue = std::make_unique<game::LocalRevenueAnalytics>(s.file);
  game::AnalyticsServices::analytics = s.analytics.get();
  game::AnalyticsServices::revenue = s.revenue.get();
  game::AdRevenueAnalytics::adPlatform = configs.services.ads.adPlatform;
  // The key is looked up in the environment, with IsApiKey passed along to check it; the configs
  // hold no part of it. Activation follows publication, so the services are already reachable by
  // then.
  game::AnalyticsActivator::Activate(*s.analytics,
                                     game::ServiceKeys::FromEnvironment("IRONHAUL_ANALYTICS_API_KEY", game::ServiceKeys::IsApiKey));
  engine::StateDump::Register("analytics", [](nlohmann::json& j) {
    Installed& i = Services();
    // Without a running session the dump holds null, and the front ends are not touched.
    if (!i.file) {
      j = nullptr;
      return;
    }
    // The dump waits for the disk, so that its counts are settled (a seeded run's dump
    // repeats exactly); the run id and the file's path are left out for the same reason.
    i.file->sink().Drain();
    i.file->PollWarning();
    j = {{"service", i.analytics->name()},
         {"activated", i.analytics->activated()},
         {"sent", i.file->reported()},
         {"written", i.file->sink().written()},
         {"dropped", i.file->sink().dropped()}};
  });
}

void StopAnalytics() {
  Installed& s = Services();
  // Makes the call harmless before the first start and when repeated.
  if (!s.file) return;
  engine::StateDump::Unregister("analytics");
  // The order matters from here on: the pointers are cleared while their targets still exist, the
  // queue is drained while the file is still held, and only then are the front ends and the file
  // released.
  game::AnalyticsServices::analytics = nullptr;
  game::AnalyticsServices::revenue = nullptr;
  s.file->sink().Drain();
  s.file->PollWarning();
  s.revenue.reset();
  s.analytics.reset();
  s.file.reset();
}

void CreateAdManager(const Configs& configs) {
  const game::AdSettings& ads = configs.services.ads;
  engine::GameObject* root = engine::GameObject::Create("AdManager");
  auto* service = root->AddComponent<game::LocalAdService>();
  // The service gets the whole settings block, while the manager below receives only the unit ids
  // and the timer the interval.
  service->settings = ads;
  // Its countdown label, over the game and under the advert itself.
  engine::GameObject* canvas = engine::GameObject::Create("AdAlertCanvas", root->transform());
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 900;
  auto* alert = engine::ui::AddControl<engine::ui::Label>("AdAlert", canvas->transform());
  alert->SetRect(engine::Vector2(0.5f, 1.0f), engine::Vector2(0, -220), engine::Vector2(1200, 110));
  alert->fontSize = 80.0f;
  alert->color = engine::Color(1.0f, 0.86f, 0.35f, 1.0f);
  alert->gameObject()->AddComponent<game::AdaptiveUIBothVertical>();
  // Hidden from the start, so no empty label shows until something activates it.
  alert->gameObject()->SetActive(false);

  engine::GameObject* timerObject = engine::GameObject::Create("InterstitialTimer", root->transform());
  timerObject->SetActive(false);  // the manager activates it when it starts
  auto* timer = timerObject->AddComponent<game::InterstitialTimer>();
  timer->interval = ads.interstitialInterval;
  engine::GameObject* rewardObject = engine::GameObject::Create("RewardAdManager", root->transform());
  // Switched off before its component is added, as with the timer, so that the component does not
  // begin life on an active object.
  rewardObject->SetActive(false);
  auto* reward = rewardObject->AddComponent<game::RewardAdManager>();

  auto* manager = root->AddComponent<game::AdManager>();
  manager->rewardedAdUnitId = ads.rewardedAdUnitId;
  manager->interstitialAdUnitId = ads.interstitialAdUnitId;
  manager->bannerAdUnitId = ads.bannerAdUnitId;
  manager->interstitialTimer = timer;
  manager->rewardAdManager = reward;
  manager->_adAlert = alert;
  manager->service = service;
  // Taken from the environment, unlike the unit ids above, which come from the configs; IsSdkKey
  // is passed along as the check.
  manager->sdkKey = game::ServiceKeys::FromEnvironment("IRONHAUL_AD_SDK_KEY", game::ServiceKeys::IsSdkKey);

  engine::GameObject::Create("AdRevenueAnalyticsStarter", root->transform())->AddComponent<game::AdRevenueAnalyticsStarter>();
}

}  // namespace content
