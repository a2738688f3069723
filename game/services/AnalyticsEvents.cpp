/*
 * Turns each progress event into one info log line prefixed with kServiceName, keeping no state.
 */
#include "game/services/AnalyticsEvents.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void AnalyticsEvents::SendEnterSaveZoneEvent(int zoneNumber) {
  // Zone 3 gives "Analytics: Entered Save Zone 3 logged."
  engine::Log::Info(std::string(kServiceName) + ": Entered Save Zone " + std::to_string(zoneNumber) + " logged.");
}

void AnalyticsEvents::SendStartLobbyEvent() { engine::Log::Info(std::string(kServiceName) + ": starting lobby."); }

void AnalyticsEvents::SendLoadingFromLobbyEvent() {
  engine::Log::Info(std::string(kServiceName) + ": loading from lobby.");
}

}  // namespace game
