#pragma once
#include <string>
#include <string_view>

namespace game {

// The game's analytics events. Each call reports its event to the analytics service in use
// (AnalyticsServices::analytics; none installed: nothing is reported) and then writes its
// log line, which starts with that service's name ("Analytics" when there is none).
// Progress events carry a one-member JSON object written by the JSON writer ({"stage":4});
// the lobby and main-scene events carry no parameter text at all.
class AnalyticsEvents {
 public:
  static constexpr const char* kServiceName = "Analytics";  // the log's name without a service

  // Every write of the tutorial state, with the new step 0 to 6.
  static void SendTutorEvent(int stageNumber);
  // A collider tagged "Player" entered save zone `zoneNumber`.
  static void SendEnterSaveZoneEvent(int zoneNumber);
  // The player's forward position passed another multiple of 100 units.
  static void SendWalk100mEvent(int distance);
  // The lobby scene finished loading.
  static void SendStartLobbyEvent();
  // The main scene finished loading.
  static void SendLoadingFromLobbyEvent();

  // An advert event with its hand-written parameter text (the ad manager and the
  // interstitial timer); no log line of its own.
  static void ReportEvent(std::string_view eventName, std::string_view jsonParameters);

  // The name the log lines start with.
  static std::string ServiceName();
};

}  // namespace game
