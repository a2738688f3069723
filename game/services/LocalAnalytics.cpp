/*
 * Turns analytics and revenue events into JSON lines of one file. Both services wrap an event in a
 * small object and pass it to LocalAnalyticsFile::Append, which puts the run id, sequence number
 * and times in front and queues the text on the sink. Services given the same file object share
 * one sequence, so their lines can be put in order. Analytics events are dropped until Activate
 * has run, while revenue events have no such gate.
 */
#include "game/services/LocalAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {
// Not the game's seeded random source: a seeded run must replay the same whatever the
// analytics do.
std::string NewRunId() {
  std::random_device rd;
  // Two 32-bit draws fill the high and low halves of one 64-bit value; the buffer below holds its
  // 16 hex digits and the ending null.
  const uint64_t v = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds, so both parts of the stamp describe one instant.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[96];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return b;
}
}  // namespace

const char* DependencyStatusText(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

LocalAnalyticsFile::LocalAnalyticsFile(AnalyticsSink::Options sink)
    : _runId(NewRunId()), _sink(std::make_unique<AnalyticsSink>(std::move(sink))) {}

void LocalAnalyticsFile::Append(nlohmann::ordered_json line) {
  nlohmann::ordered_json out;
  out["run"] = _runId;
  // Counts before the sink sees the line, so a line the sink drops leaves a gap in the numbers.
  out["seq"] = ++_seq;
  out["time"] = UtcNow();
  out["gameTime"] = engine::Time::unscaledTimeAsDouble;
  // Copied after the stamps because ordered_json keeps insertion order; a field of `line` named
  // like a stamp would overwrite it.
  for (auto& [k, v] : line.items()) out[k] = std::move(v);
  // Replace anything that is not UTF-8 rather than throw: an event never stops the game.
  _sink->Append(out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  PollWarning();
}

void LocalAnalyticsFile::PollWarning() {
  if (std::string w = _sink->TakeWarning(); !w.empty()) engine::Log::Warning(w);
}

void LocalAnalytics::Activate(const AnalyticsConfiguration& configuration) {
  _activated = true;
  _firstActivationAsUpdate = configuration.handleFirstActivationAsUpdate;
  // The key is never written anywhere: the local service needs none.
}

void LocalAnalytics::Report(std::string_view eventName, const nlohmann::ordered_json& params) {
  if (!_activated) return;  // as an SDK that was never activated, it sends nothing
  _file->Append({{"service", "analytics"}, {"event", std::string(eventName)}, {"params", params}});
}

void LocalAnalytics::ReportEvent(std::string_view eventName) { Report(eventName, nullptr); }

void LocalAnalytics::ReportEvent(std::string_view eventName, std::string_view jsonParameters) {
  // Wrapped as a JSON string and not parsed, so malformed parameter text cannot break the line.
  Report(eventName, std::string(jsonParameters));
}

LocalRevenueAnalytics::~LocalRevenueAnalytics() {
  // Destroying a std::thread that is still joinable ends the program, so each check is waited for
  // here.
  for (auto& t : _checks)
    if (t.joinable()) t.join();
}

std::shared_ptr<DependencyCheck> LocalRevenueAnalytics::CheckAndFixDependenciesAsync() {
  auto check = std::make_shared<DependencyCheck>();
  std::string folder = _file->sink().path();
  // A path such as data/a.jsonl gives data; a bare a.jsonl gives an empty text, which becomes the
  // current folder.
  folder = folder.substr(0, folder.find_last_of('/') == std::string::npos ? 0 : folder.find_last_of('/'));
  if (folder.empty()) folder = ".";
  // The thread owns copies of the result pointer and the folder, so it stays valid if the caller
  // drops the result.
  _checks.emplace_back([check, folder] {
    check->status = ::access(folder.c_str(), W_OK) == 0 ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled;
    check->done = true;
  });
  return check;
}

void LocalRevenueAnalytics::LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    if (const auto* s = std::get_if<std::string>(&p.value)) params[p.name] = *s;
    else params[p.name] = std::get<double>(p.value);
  }
  _file->Append({{"service", "revenue"}, {"event", std::string(eventName)}, {"params", std::move(params)}});
}

}  // namespace game
