// The summary of an analytics file (launches, runs, distance, deaths, revives, adverts)
// and the shape checks of the services' keys.
#include "game/services/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "game/services/ServiceKeys.h"

namespace {

// Feeds a hand-built log of JSON lines through the summary and looks for expected phrases in its
// text, then checks which strings pass as either kind of service key. The helper builds analytics
// lines; the revenue lines are written out because their parameters are a nested object. Phrases
// are matched as substrings, so their order may change without failing the test.
std::string L(const char* run, const char* event, const char* params) {
  nlohmann::json j = {{"run", run}, {"service", "analytics"}, {"event", event}};
  // The parameters go in as one escaped JSON string, not a nested object; a null pointer becomes
  // JSON null.
  j["params"] = params ? nlohmann::json(params) : nlohmann::json(nullptr);
  return j.dump() + "\n";
}

TEST(AnalyticsReport, SummarisesLaunchesRunsDistanceRevivesAndAdverts) {
  std::string file;
  file += L("a", "loadingFromLobby", nullptr);
  file += L("a", "walk", R"({"distance":100})");
  // The largest distance is not the last, so launch a must report the maximum, 300, not the latest
  // 200.
  file += L("a", "walk", R"({"distance":300})");
  file += L("a", "walk", R"({"distance":200})");
  file += L("a", "video_ads_available", R"({"ad_type": "reward", "placement": "Revive", "result": "not_available"})");
  // Still counted among the 17 lines, as the unreadable one.
  file += "{\"run\":\"a\",\"ev";  // a line cut short
  file += "\n";
  file += L("a", "loadingFromLobby", nullptr);
  file += L("b", "loadingFromLobby", nullptr);
  file += L("b", "tutorial", R"({"stage":6})");
  file += L("b", "walk", R"({"distance":1200})");
  // A Revive request counts as a death with or without an advert: not_available in a plus success
  // here make 2.
  file += L("b", "video_ads_available", R"({"ad_type": "reward", "placement": "Revive", "result": "success"})");
  file += L("b", "video_ads_watch", R"({"ad_type": "reward", "placement": "Revive", "result": "clicked"})");
  file += L("b", "video_ads_success", R"({"ad_type": "rewarded", "placement": "ad_revive"})");
  file += L("b", "video_ads_available", R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "success"})");
  file += L("b", "video_ads_watch", R"({"ad_type": "interstitial", "placement": "ad_inter", "result": "watched"})");
  file += R"({"run":"b","service":"revenue","event":"ad_impression","params":{"currency":"USD","value":0.0123}})" "\n";
  file += R"({"run":"b","service":"revenue","event":"ad_impression","params":{"currency":"USD","value":0.0123}})" "\n";
  std::istringstream in(file);
  const std::string s = game::AnalyticsReport::Summarise(in);
  for (const char* want : {"lines: 17 (1 unreadable, skipped)", "launches: 2", "runs: 3 (main scene loads)",
                           "furthest distance: 1200 units", "launch a: 2 runs, furthest 300 units",
                           "launch b: 1 runs, furthest 1200 units, save zone 0, tutorial stage 6",
                           "deaths: at least 2 (revive requests: 1 with an advert, 1 without one reported)",
                           "revives rewarded: 1", "rewarded adverts: 1 shown, 0 watched, 1 clicked, 0 failed",
                           "interstitials: 1 shown, 1 watched, 0 clicked, 0 failed, 0 not ready", "adverts shown: 2",
                           "ad revenue: 0.0246 USD over 2 impressions"})
    EXPECT_NE(s.find(want), std::string::npos) << want << "\n" << s;
}

TEST(ServiceKeys, ShapesOfTheTwoKeys) {
  // 86 characters pass and 85 do not; - and _ are accepted, = is not.
  const std::string sdk(86, 'a');
  struct Case {
    std::string key;
    bool sdk, api;
  } cases[] = {
      {sdk, true, false},
      {std::string(85, 'a'), false, false},
      {sdk.substr(0, 80) + "-_Z9x0", true, false},
      {sdk.substr(0, 85) + "=", false, false},
      {"0123abcd-0000-4fff-8aaa-0123456789AB", false, true},
      {"0123abcd-0000-4fff-8aaa-0123456789A", false, false},
      {"0123abcd00000-4fff-8aaa-0123456789AB", false, false},
      {"0123abcg-0000-4fff-8aaa-0123456789AB", false, false},
      {"", false, false},
  };
  // Both checks run on each key, so one shape must also be refused by the other. API keys are hex
  // digits in either case, grouped 8-4-4-4-12.
  for (const Case& c : cases) {
    EXPECT_EQ(game::ServiceKeys::IsSdkKey(c.key), c.sdk) << c.key;
    EXPECT_EQ(game::ServiceKeys::IsApiKey(c.key), c.api) << c.key;
  }
}

}  // namespace
