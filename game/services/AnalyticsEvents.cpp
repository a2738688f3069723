/*
 * Formats the game's progress, lobby and advert events and passes them to the installed analytics
 * service. Progress and lobby events go through two helpers that report first and log second. The
 * service pointer is read anew in each call, so a service installed later is picked up without any
 * setup here.
 */
#include "game/services/AnalyticsEvents.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/AnalyticsService.h"

namespace game {
namespace {
void ReportNumber(const char* eventName, const char* key, int number, const std::string& logTail) {
  // A map of one key to one number, through the JSON writer: {"stage":4}.
  const std::map<std::string, int> parameters{{key, number}};
  // Only the report depends on a service; the log line below is written either way.
  if (IAnalyticsService* s = AnalyticsServices::analytics) s->ReportEvent(eventName, nlohmann::json(parameters).dump());
  engine::Log::Info(AnalyticsEvents::ServiceName() + logTail);
}

void ReportBare(const char* eventName, const char* logTail) {
  // Uses the one-argument overload, so the service receives no parameter text rather than an empty
  // one.
  if (IAnalyticsService* s = AnalyticsServices::analytics) s->ReportEvent(eventName);
  engine::Log::Info(AnalyticsEvents::ServiceName() + logTail);
}
}  // namespace

std::string AnalyticsEvents::ServiceName() {
  return AnalyticsServices::analytics ? AnalyticsServices::analytics->name() : std::string(kServiceName);
}

void AnalyticsEvents::SendTutorEvent(int stageNumber) {
  ReportNumber("tutorial", "stage", stageNumber, ": Tutor Stage " + std::to_string(stageNumber) + " logged.");
}

void AnalyticsEvents::SendEnterSaveZoneEvent(int zoneNumber) {
  ReportNumber("enterZone", "zone", zoneNumber, ": Entered Save Zone " + std::to_string(zoneNumber) + " logged.");
}

void AnalyticsEvents::SendWalk100mEvent(int distance) {
  ReportNumber("walk", "distance", distance, ": walked " + std::to_string(distance) + ".");
}

void AnalyticsEvents::SendStartLobbyEvent() { ReportBare("startLobby", ": starting lobby."); }

void AnalyticsEvents::SendLoadingFromLobbyEvent() { ReportBare("loadingFromLobby", ": loading from lobby."); }

// Passes the text on unchanged; the caller must supply valid JSON.
void AnalyticsEvents::ReportEvent(std::string_view eventName, std::string_view jsonParameters) {
  if (IAnalyticsService* s = AnalyticsServices::analytics) s->ReportEvent(eventName, jsonParameters);
}

}  // namespace game
