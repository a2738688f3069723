/*
 * Reduces a stream of JSON lines to a readable text summary in one pass. Each line is credited to
 * its launch, found by the "run" id, while advert counts and revenue are totalled over the whole
 * stream. Per-launch results are combined and printed after the last line is read.
 */
#include "game/services/AnalyticsReport.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace game {
namespace {
// Totals of one launch. A tutorialStage of -1 means no tutorial event was seen, which keeps it
// apart from the valid stage 0.
struct Launch {
  int runs = 0;            // main scene loads
  int furthest = 0;        // the largest "walk" distance
  int zones = 0;           // the largest save zone entered
  int tutorialStage = -1;
};

// Formats one piece of the summary; text beyond 255 characters is cut. The values go straight to
// snprintf, so their types must match the format, and strings must be passed as c_str().
std::string Line(const char* format, auto... values) {
  char b[256];
  std::snprintf(b, sizeof b, format, values...);
  return b;
}
}  // namespace

std::string AnalyticsReport::Summarise(std::istream& in) {
  std::map<std::string, Launch> launches;
  // Launch ids in order of first appearance, since the map sorts them by id.
  std::vector<std::string> order;
  int lines = 0, unreadable = 0;
  int reviveShown = 0, reviveNotReady = 0, rewardWatched = 0, rewardClicked = 0, rewardFailed = 0, reviveRewarded = 0;
  int interShown = 0, interNotReady = 0, interWatched = 0, interClicked = 0, interFailed = 0;
  int impressions = 0;
  double revenue = 0.0;
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty()) continue;
    ++lines;
    // With exceptions off, bad JSON yields a discarded value that fails is_object() below and is
    // counted as unreadable.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("run") || !j["run"].is_string() || !j.contains("event") || !j["event"].is_string()) {
      ++unreadable;
      continue;
    }
    const std::string run = j["run"];
    // Must come before launches[run], which creates the entry and would make every id look known.
    if (!launches.count(run)) order.push_back(run);
    Launch& l = launches[run];
    const std::string event = j["event"];
    const nlohmann::json& raw = j.contains("params") ? j["params"] : nlohmann::json();
    // Revenue events carry their parameters as an object, and only impressions with a numeric
    // value count. They never reach the game event counters below.
    if (j.value("service", "") == "revenue") {
      if (event == "ad_impression" && raw.is_object() && raw.contains("value") && raw["value"].is_number()) {
        ++impressions;
        revenue += raw["value"].get<double>();
      }
      continue;
    }
    // Game events hold their parameters as a JSON text inside the JSON line, so "{\"stage\":4}"
    // needs a second parse. Missing or bad text makes the two lookups below return 0 or "".
    const nlohmann::json p = raw.is_string() ? nlohmann::json::parse(raw.get<std::string>(), nullptr, false) : nlohmann::json();
    auto number = [&p](const char* key) { return p.is_object() && p.contains(key) && p[key].is_number_integer() ? p[key].get<int>() : 0; };
    auto field = [&p](const char* key) { return p.is_object() && p.contains(key) && p[key].is_string() ? p[key].get<std::string>() : std::string(); };
    // Distances, zones and stages keep their maximum, so walks of 100, 300 and 200 leave furthest
    // at 300.
    if (event == "loadingFromLobby") ++l.runs;
    else if (event == "walk") l.furthest = std::max(l.furthest, number("distance"));
    else if (event == "enterZone") l.zones = std::max(l.zones, number("zone"));
    else if (event == "tutorial") l.tutorialStage = std::max(l.tutorialStage, number("stage"));
    const bool reward = field("ad_type") == "reward";
    const bool inter = field("ad_type") == "interstitial";
    const std::string result = field("result");
    if (event == "video_ads_available") {
      // Every result other than "success" counts as not ready.
      if (reward) (result == "success" ? reviveShown : reviveNotReady)++;
      if (inter) (result == "success" ? interShown : interNotReady)++;
    } else if (event == "video_ads_watch") {
      if (reward) (result == "clicked" ? rewardClicked : rewardWatched)++;
      if (inter) (result == "clicked" ? interClicked : interWatched)++;
    } else if (event == "video_ads_start" && (result == "fail" || result == "failed")) {
      (reward ? rewardFailed : interFailed)++;
    } else if (event == "video_ads_success" && field("ad_type") == "rewarded") {
      // This event spells its type "rewarded", unlike the "reward" tested above, so it needs its
      // own comparison.
      ++reviveRewarded;
    }
  }
  // Runs add up over the launches while distance takes the best: launches with 2 runs to 400 and 3
  // runs to 250 give 5 runs and 400.
  int runs = 0, furthest = 0;
  for (const auto& [id, l] : launches) {
    runs += l.runs;
    furthest = std::max(furthest, l.furthest);
  }
  std::string out;
  out += Line("lines: %d (%d unreadable, skipped)\n", lines, unreadable);
  out += Line("launches: %zu\n", launches.size());
  out += Line("runs: %d (main scene loads)\n", runs);
  out += Line("furthest distance: %d units\n", furthest);
  for (const std::string& id : order) {
    const Launch& l = launches[id];
    out += Line("  launch %s: %d runs, furthest %d units, save zone %d", id.c_str(), l.runs, l.furthest, l.zones);
    out += l.tutorialStage >= 0 ? Line(", tutorial stage %d\n", l.tutorialStage) : std::string("\n");
  }
  // A death is not an event of its own; each press of the revive button asks for the
  // rewarded advert, so the requests count the deaths that reached for a revive (the
  // not-ready report is sent at most once a minute, so this is a lower bound).
  out += Line("deaths: at least %d (revive requests: %d with an advert, %d without one reported)\n",
              reviveShown + reviveNotReady, reviveShown, reviveNotReady);
  out += Line("revives rewarded: %d\n", reviveRewarded);
  out += Line("rewarded adverts: %d shown, %d watched, %d clicked, %d failed\n", reviveShown, rewardWatched, rewardClicked, rewardFailed);
  out += Line("interstitials: %d shown, %d watched, %d clicked, %d failed, %d not ready\n", interShown, interWatched, interClicked,
              interFailed, interNotReady);
  // Counts successful availability reports, whereas the impressions on the next line come from the
  // revenue events.
  out += Line("adverts shown: %d\n", reviveShown + interShown);
  out += Line("ad revenue: %.4f USD over %d impressions\n", revenue, impressions);
  return out;
}

}  // namespace game
