#pragma once

namespace game {

// The game's progress events for analytics. Each call reports its event and writes its log
// line; until the analytics service is wired in, only the log lines are written.
class AnalyticsEvents {
 public:
  static constexpr const char* kServiceName = "Analytics";

  // A collider tagged "Player" entered save zone `zoneNumber`.
  static void SendEnterSaveZoneEvent(int zoneNumber);
  // The lobby scene finished loading.
  static void SendStartLobbyEvent();
  // The main scene finished loading.
  static void SendLoadingFromLobbyEvent();
};

}  // namespace game
