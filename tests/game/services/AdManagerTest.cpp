// The ad manager, the reward manager and the interstitial timer over the local ad service:
// every analytics text byte for byte, the not-available cooldown, the countdown, the
// cadence and the retries.
#include "game/services/AdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "game/services/InterstitialTimer.h"
#include "game/services/RewardAdManager.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Log;
using game::AdManager;
using services_test::BuildAds;
using services_test::LocalAds;

// The four texts are compared whole with what the recorder received, so the spaces after the
// colons and commas count as much as the words.
const std::string kRewardOk = R"({"ad_type": "reward", "placement": "Revive", "result": "success"})";
const std::string kRewardNone = R"({"ad_type": "reward", "placement": "Revive", "result": "not_available"})";
const std::string kInterOk = R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "success"})";
const std::string kInterNone = R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "not_available"})";

// Holds the engine, the recorders and the ad settings for one test. Switches such as neverLoad and
// failDisplay must be set before Boot, which hands the settings to BuildAds.
struct Ads : ::testing::Test {
  testing_support::TestEngine t;
  services_test::InstalledRecorders rec;
  AdManager* m = nullptr;
  game::AdSettings settings;
  double clock = 0.0;  // seconds stepped since Boot

  // Sets a load delay of 0.5 s and an advert length of 1 s, which is why the tests step 0.6 s for
  // a load and 1.1 s for a full advert. A failed ASSERT here leaves Boot and not the calling test.
  void Boot() {
    settings.loadDelay = 0.5f;
    settings.advertSeconds = 1.0f;
    m = BuildAds(settings);
    ASSERT_NE(m, nullptr);
    // This one frame lets the not-available cooldown fall from 0 to just below it, which
    // NotAvailableAtMostOncePerMinuteOfGameTime needs for its first report.
    Step(1);
  }
  // Adds up the frame time passed in, whatever timeScale is, so clock keeps counting while the
  // game is paused.
  void Step(int frames) {
    t.Frames(frames, 0.01);
    clock += frames * 0.01;
  }
  // The added half rounds to the nearest frame, because the cast cuts off the fraction: 3.05 s
  // gives 305.5 and so 305 frames. Without it, a product a hair under 305 would lose a frame.
  void Seconds(double s) { Step(static_cast<int>(s * 100.0 + 0.5)); }
  // Goes through m, so Boot must have run first.
  game::InterstitialTimer& timer() { return *m->interstitialTimer.Get(); }
};

TEST_F(Ads, StartsTheServiceAndLoadsBothAdverts) {
  Boot();
  EXPECT_TRUE(Log::Contains("[LocalAds] SDK Initialized."));
  EXPECT_TRUE(timer().isActiveAndEnabled());
  // One frame has passed, far less than the 0.5 s load delay, so the load has begun but cannot
  // have ended.
  EXPECT_FALSE(LocalAds()->IsRewardedAdReady(settings.rewardedAdUnitId));
  Seconds(0.6);
  EXPECT_TRUE(LocalAds()->IsRewardedAdReady(settings.rewardedAdUnitId));
  EXPECT_TRUE(LocalAds()->IsInterstitialReady(settings.interstitialAdUnitId));
}

// The not-available report waits for the cooldown to fall below 0: at exactly 0 it still
// blocks. The warning is written every time.
struct Cooldown : Ads, ::testing::WithParamInterface<std::pair<float, size_t>> {};
TEST_P(Cooldown, NotReadyReportsOnlyBelowZero) {
  settings.neverLoad = true;
  Boot();
  // Set after Boot, with no frame before the request, so the cooldown is still exactly the
  // parameter when it is tested, even at the edge value 0.
  m->rewardFailReportCD = GetParam().first;
  Log::Clear();
  m->ShowRewarded(AdManager::RewardPlacement::Revive);
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward is not ready!"));
  EXPECT_EQ(rec.analytics.Count("video_ads_available", kRewardNone), GetParam().second);
  // A report sets the cooldown to 60 and a blocked one leaves it untouched. From -500 it becomes
  // 60 and not -440, so time overdue is not carried over.
  EXPECT_EQ(m->rewardFailReportCD, GetParam().second ? 60.0f : GetParam().first);
}
// Each pair is the cooldown at the request and the number of reports expected from it.
INSTANTIATE_TEST_SUITE_P(Values, Cooldown,
                         ::testing::Values(std::pair<float, size_t>{-0.01f, 1}, std::pair<float, size_t>{0.0f, 0},
                                           std::pair<float, size_t>{10.0f, 0}, std::pair<float, size_t>{-500.0f, 1}));

TEST_F(Ads, NotAvailableAtMostOncePerMinuteOfGameTime) {
  settings.neverLoad = true;
  Boot();
  // Returns the running total since Boot, not whether this call reported, so an unchanged number
  // means the request was blocked.
  auto ask = [&] {
    m->ShowRewarded(AdManager::RewardPlacement::Revive);
    return rec.analytics.Count("video_ads_available", kRewardNone);
  };
  EXPECT_EQ(ask(), 1u);  // the cooldown started at 0 and has fallen below it
  Seconds(10);
  EXPECT_EQ(ask(), 1u);
  engine::Time::timeScale = 0.0f;  // paused: the cooldown stands still
  Seconds(100);
  EXPECT_EQ(ask(), 1u);
  engine::Time::timeScale = 1.0f;
  Seconds(49);  // 59 s of game time since the report
  EXPECT_EQ(ask(), 1u);
  // Game time since the report is now 10 + 49 + 2 = 61 s. The checks sit a second either side of
  // 60, so frame rounding cannot decide them.
  Seconds(2);
  EXPECT_EQ(ask(), 2u);
}

// A rewarded advert from request to close, watched to the end or clicked first.
struct RewardedFlow : Ads, ::testing::WithParamInterface<bool> {};
TEST_P(RewardedFlow, ReportsEveryStepInOrder) {
  const bool clicked = GetParam();
  Boot();
  Seconds(0.6);
  int successes = 0;
  // The handler holds a reference to a local of this test, so it is removed under the same owner,
  // this, before the test ends.
  m->OnRewardedAdSuccess.Add(this, [&](const game::AdInfo& info) {
    ++successes;
    EXPECT_EQ(info.placement, "Revive");
  });
  m->rewardAdManager->ShowAdRevive();
  ASSERT_TRUE(LocalAds()->showing());
  EXPECT_NE(engine::ui::FindControl("AdPanel"), nullptr);
  EXPECT_TRUE(Log::Contains("[Rewarded] Starting to show ad: Revive"));
  if (clicked) LocalAds()->Click();
  // A click only marks the result at this point. Without a click it stays unset, which is
  // different from the empty text it is given once the reward has been handled.
  EXPECT_EQ(m->result, clicked ? std::optional<std::string>("clicked") : std::nullopt);
  // Half of the 1 s advert has run, so there is no close button yet. The further 0.6 s below
  // brings it to 1.1 s, past the end.
  Seconds(0.5);
  EXPECT_FALSE(LocalAds()->closable());
  EXPECT_EQ(engine::ui::FindControl("AdCloseButton"), nullptr);
  Seconds(0.6);
  EXPECT_NE(engine::ui::FindControl("AdCloseButton"), nullptr);
  // The reward comes when the advert has run its length, before it is closed, and it comes once
  // even if the advert was clicked.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(m->result, "");
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward received: 1 Revive"));
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward success"));
  ASSERT_TRUE(engine::ui::ClickControl("AdCloseButton"));
  EXPECT_FALSE(LocalAds()->showing());
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward ad hidden"));
  // The order is checked along with the texts. The last event has its own wording, "rewarded" and
  // "ad_revive", where the others say "reward" and "Revive", and making them alike would fail the
  // test.
  const std::vector<std::string> expected = {
      "video_ads_start " + std::string(R"({"ad_type": "reward", "placement": "Revive", "result": "start"})"),
      "video_ads_available " + kRewardOk,
      "video_ads_watch " + std::string(R"({"ad_type": "reward", "placement": "Revive", "result": ")") +
          (clicked ? "clicked" : "watched") + "\"}",
      "video_ads_success " + std::string(R"({"ad_type": "rewarded", "placement": "ad_revive"})"),
  };
  EXPECT_EQ(rec.analytics.Texts(), expected);
  // The hidden advert is replaced by a fresh load.
  Seconds(0.6);
  EXPECT_TRUE(LocalAds()->IsRewardedAdReady(settings.rewardedAdUnitId));
  m->OnRewardedAdSuccess.RemoveAll(this);
}
INSTANTIATE_TEST_SUITE_P(WatchedOrClicked, RewardedFlow, ::testing::Bool());

TEST_F(Ads, AnotherPlacementIsRewardedWithoutTheReviveReport) {
  Boot();
  Seconds(0.6);
  int successes = 0;
  m->OnRewardedAdSuccess.Add(this, [&](const game::AdInfo&) { ++successes; });
  // Asks the service directly, because the reward manager's own call shows the Revive placement.
  // The ad manager still hears of the reward and passes it to its listeners, but writes no success
  // event for "Shop".
  LocalAds()->ShowRewardedAd(settings.rewardedAdUnitId, "Shop");
  Seconds(1.1);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward success"));
  EXPECT_EQ(rec.analytics.Texts("video_ads_success").size(), 0u);
  EXPECT_EQ(rec.analytics.Texts("video_ads_watch"),
            std::vector<std::string>{"video_ads_watch " + std::string(R"({"ad_type": "reward", "placement": "Shop", "result": "watched"})")});
  m->OnRewardedAdSuccess.RemoveAll(this);
}

TEST_F(Ads, RevenueGoesToTheRevenueServiceTypedAndInOrder) {
  Boot();
  Seconds(0.6);
  m->rewardAdManager->ShowAdRevive();
  // No frame has run since the advert was asked for, so the revenue is reported during the show
  // call and not when the advert ends.
  ASSERT_EQ(rec.revenue.events.size(), 1u);
  EXPECT_EQ(rec.revenue.events[0].first, "ad_impression");
  const auto& p = rec.revenue.events[0].second;
  ASSERT_EQ(p.size(), 6u);
  const std::vector<std::string> names = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(p[i].name, names[i]);
  // std::get throws if the parameter holds another type, so these lines check the type as well as
  // the value: five texts and one double.
  EXPECT_EQ(std::get<std::string>(p[0].value), "local_ads");
  EXPECT_EQ(std::get<std::string>(p[1].value), "Local House Ads");
  EXPECT_EQ(std::get<std::string>(p[2].value), "local-rewarded");
  EXPECT_EQ(std::get<std::string>(p[3].value), "Revive");
  EXPECT_EQ(std::get<std::string>(p[4].value), "USD");
  // The expected value is the float 0.0123 widened to double. It differs from the double 0.0123 by
  // far more than EXPECT_DOUBLE_EQ allows, so the plain literal would fail.
  EXPECT_DOUBLE_EQ(std::get<double>(p[5].value), static_cast<double>(0.0123f));
  EXPECT_TRUE(Log::Contains("[Rewarded] Reward Revenue"));
}

TEST_F(Ads, CountdownShowsThreeTwoOneASecondApart) {
  Boot();
  Seconds(0.6);
  m->ShowInterstitialWithCountdown();
  std::vector<std::pair<double, std::string>> seen;
  const double start = clock;
  // 350 frames are 3.5 s, enough for the three waits of a second and the start of the advert.
  for (int i = 0; i < 350; ++i) {
    auto* alert = engine::ui::FindControl<engine::ui::Label>("AdAlert");
    const std::string text = alert ? alert->text : "";
    // Keeps a text only when it changes, with the time it was first seen. A missing label counts
    // as empty, so a countdown that appeared a frame late would add a fifth entry at the front.
    if (seen.empty() || seen.back().second != text) seen.push_back({clock - start, text});
    Step(1);
  }
  ASSERT_EQ(seen.size(), 4u);
  const char* texts[] = {"Ad starts in 3...", "Ad starts in 2...", "Ad starts in 1...", ""};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].second, texts[i]);
    // Each wait may end up to a frame late and the delays add up, so the tolerance grows from
    // 0.012 s for the first text to 0.048 s for the advert's start.
    EXPECT_NEAR(seen[i].first, i * 1.0, 0.012 * (i + 1)) << texts[i];  // a wait ends on a frame
  }
  EXPECT_TRUE(LocalAds()->showing());  // the advert follows the countdown
  EXPECT_TRUE(Log::Contains("[Interstitial] Displaying Ad"));
}

// Interstitials start `interval` after activation, then `interval` after each close (the
// countdown and the advert's own second between).
TEST_F(Ads, InterstitialCadenceWithAnAdvertAlwaysReady) {
  Boot();
  std::vector<double> offered;
  size_t seen = 0;
  // The offers fall at about 60, 124 and 188 s. The fourth would come at 252 s, and the third
  // advert closes near 192 s, so 200 s holds exactly three complete rounds.
  while (clock < 200.0) {
    Step(1);
    // Closes the advert on the first frame that allows it, so it adds just its own second to the
    // cycle.
    if (LocalAds()->closable()) LocalAds()->Close();
    // The timer reports the advert as available when it makes the offer, before the countdown, so
    // this records the start of a round and not the moment the advert appears.
    if (rec.analytics.Count("video_ads_available", kInterOk) > seen) {
      ++seen;
      offered.push_back(clock);
    }
  }
  ASSERT_EQ(offered.size(), 3u);
  // Each wait ends on a frame (0.01 s here), so a step may run a frame long.
  EXPECT_NEAR(offered[0], 60.0, 0.03);
  EXPECT_NEAR(offered[1], 60.0 + 3.0 + 1.0 + 60.0, 0.1);
  EXPECT_NEAR(offered[2], 2 * (60.0 + 3.0 + 1.0) + 60.0, 0.2);
  EXPECT_EQ(rec.analytics.Count("video_ads_success", R"({"ad_type": "interstitial", "placement": "ad_inter"})"), 3u);
  EXPECT_TRUE(Log::Contains("[InterstitialTimer] Реклама закрыта, таймер сброшен"));
}

TEST_F(Ads, NoInterstitialRetriesEveryFiveSecondsAndReportsOncePerMinute) {
  settings.neverLoad = true;
  Boot();
  // Attempts are taken from the log and reports from the analytics, because most attempts fall
  // inside the cooldown and write a log line without a report.
  std::vector<double> attempts, reports;
  while (clock < 131.0) {
    const size_t before = Log::Lines().size();
    const size_t r = rec.analytics.Count("video_ads_available", kInterNone);
    Step(1);
    // Looks just at the lines this frame added, so an attempt is counted once and gets the time of
    // the frame that wrote it.
    for (size_t i = before; i < Log::Lines().size(); ++i)
      if (Log::Lines()[i].text == "[InterstitialTimer] Реклама не готова") attempts.push_back(clock);
    if (rec.analytics.Count("video_ads_available", kInterNone) > r) reports.push_back(clock);
  }
  ASSERT_EQ(attempts.size(), 15u);  // 60, 65, ... 130
  // The tolerance does not grow with i: if all fourteen retries ran a frame late, the last would
  // be 0.14 s off and fail.
  for (size_t i = 0; i < attempts.size(); ++i) EXPECT_NEAR(attempts[i], 60.0 + 5.0 * i, 0.05);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NEAR(reports[0], 60.0, 0.05);
  // The next one at the first attempt once 60 s have been counted: the one at 120 s or,
  // with the cooldown a hair above 0 there, the one after.
  EXPECT_GE(reports[1], 120.0 - 0.05);
  EXPECT_LE(reports[1], 125.0 + 0.05);
}

TEST_F(Ads, WhileAnInterstitialIsOnScreenNeitherTimerMoves) {
  settings.advertSeconds = 30.0f;
  Boot();
  Seconds(61);
  // The timer fired at 60 s, so the countdown is still running here. The flag already covers it,
  // before the advert appears at about 63 s.
  ASSERT_TRUE(timer().isAdShowing);
  const float a = timer().timer, b = timer().callBackTimer;
  Seconds(20);
  EXPECT_TRUE(LocalAds()->showing());
  // Compared exactly, since both counters must stand still through the rest of the countdown and
  // the advert after it.
  EXPECT_EQ(timer().timer, a);
  EXPECT_EQ(timer().callBackTimer, b);
}

TEST_F(Ads, ClickedInterstitialReportsClickedThenSuccess) {
  Boot();
  Seconds(0.6);
  // The countdown is started by hand, so the flag the timer would have raised is raised here.
  // Otherwise the check that closing clears it would pass without proving anything.
  timer().isAdShowing = true;
  m->ShowInterstitialWithCountdown();
  // The countdown takes 3 s, and the extra 0.05 s covers waits that end a frame late.
  Seconds(3.05);
  ASSERT_TRUE(LocalAds()->showing());
  ASSERT_TRUE(engine::ui::ClickControl("AdClickButton"));
  EXPECT_TRUE(Log::Contains("[Interstitial] Ad been clicked"));
  Seconds(1.0);
  ASSERT_TRUE(engine::ui::ClickControl("AdCloseButton"));
  EXPECT_TRUE(Log::Contains("[Interstitial] Hidden"));
  EXPECT_TRUE(Log::Contains("[Interstitial] AdRevenuePaid"));
  EXPECT_FALSE(timer().isAdShowing);
  // No frame runs between the close and this check, so the timer must hold the full interval
  // exactly.
  EXPECT_EQ(timer().timer, timer().interval);
  // There is no video_ads_available event here, because that one is written when the timer makes
  // an offer and this test calls the countdown directly.
  const std::vector<std::string> expected = {
      "video_ads_start " + std::string(R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "start"})"),
      "video_ads_watch " + std::string(R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "clicked"})"),
      "video_ads_success " + std::string(R"({"ad_type": "interstitial", "placement": "ad_inter"})"),
  };
  EXPECT_EQ(rec.analytics.Texts(), expected);
  EXPECT_EQ(m->result, "");
}

// A display failure reports with each kind's own word, marks the result and loads afresh;
// an interstitial that could not be shown lets the timer try again in 5 s rather than
// stop for good.
TEST_F(Ads, DisplayFailuresReportAndRecover) {
  settings.failDisplay = true;
  Boot();
  Seconds(0.6);
  m->rewardAdManager->ShowAdRevive();
  EXPECT_TRUE(Log::Contains("[Rewarded] Error: the advert could not be displayed"));
  // The rewarded event says "fail" while the interstitial one below says "failed". Both are
  // matched exactly, so they must not be made the same.
  EXPECT_EQ(rec.analytics.Count("video_ads_start", R"({"ad_type": "reward", "placement": "Revive", "result": "fail"})"), 1u);
  EXPECT_EQ(m->result, "failed");
  // Brings the clock to about 60.6 s, just past the timer's first offer. The countdown then ends
  // near 63 s, where the display fails.
  Seconds(60);
  ASSERT_EQ(rec.analytics.Count("video_ads_available", kInterOk), 1u);
  Seconds(3.05);
  EXPECT_TRUE(Log::Contains("[Interstitial] Ad Display Failed: the advert could not be displayed"));
  EXPECT_EQ(rec.analytics.Count("video_ads_start", R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "failed"})"), 1u);
  EXPECT_FALSE(timer().isAdShowing);
  // The failure came at about 63 s and the clock is now near 63.7, so roughly 4.4 s of the 5
  // should be left.
  EXPECT_GT(timer().timer, 4.0f);  // counting down from 5 since the failure
  EXPECT_LE(timer().timer, 5.0f);
  Seconds(0.6);
  EXPECT_TRUE(LocalAds()->IsRewardedAdReady(settings.rewardedAdUnitId));
  EXPECT_TRUE(LocalAds()->IsInterstitialReady(settings.interstitialAdUnitId));
}

TEST_F(Ads, CountdownEndingWithNoAdvertWarnsAndLetsTheTimerRetry) {
  settings.neverLoad = true;
  Boot();
  timer().isAdShowing = true;
  m->ShowInterstitialWithCountdown();
  Seconds(3.05);
  EXPECT_TRUE(Log::Contains("[Interstitial] Warning"));
  EXPECT_FALSE(LocalAds()->showing());
  EXPECT_FALSE(timer().isAdShowing);
  // The countdown uses 3 of the 3.05 s, so at most about 0.05 s of the retry wait has gone.
  EXPECT_NEAR(timer().timer, 5.0f, 0.06f);
}

TEST_F(Ads, TheAdvertFreesThePointerAndGivesBackTheLockTakenMeanwhile) {
  Boot();
  Seconds(0.6);
  engine::Cursor::lockState = engine::CursorLockMode::None;  // dead: the pointer is free
  m->rewardAdManager->ShowAdRevive();
  engine::Cursor::lockState = engine::CursorLockMode::Locked;  // the revive locks it
  // The lock was taken while the advert was up, and within a frame the advert frees the pointer
  // again so that its buttons can be used.
  Step(1);
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
  Seconds(1.1);
  LocalAds()->Close();
  // Closing restores the lock asked for during the advert, not the free pointer from before it.
  // Restoring the earlier state would leave a revived player without a locked pointer.
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
  engine::Cursor::lockState = engine::CursorLockMode::None;
}

TEST_F(Ads, ASecondManagerRemovesItself) {
  Boot();
  AdManager* first = m;
  // The result is not stored, so m still points to the first manager. The two frames after it give
  // the second one time to go.
  services_test::BuildAds(settings);
  Step(2);
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
}

}  // namespace
