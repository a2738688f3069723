#pragma once
// The local stand-ins of both analytics services: every event becomes one JSON line in
// the data folder's analytics file (AnalyticsSink), with the launch's run id, a sequence
// number, the wall-clock time and the game's unscaled time:
//
//   {"run":"5f0c…","seq":3,"time":"2027-01-01T20:00:00.125Z","gameTime":12.5,
//    "service":"analytics","event":"walk","params":"{\"distance\":100}"}
//   {"run":…,"service":"revenue","event":"ad_impression","params":{"ad_platform":…,"value":0.0123}}
//
// An analytics event's parameter text is kept as the text it was given (null when the
// event has none); the revenue event's typed parameters keep their order and types.
// Nothing blocks the frame; a sink that cannot write drops events with one warning.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game/services/AnalyticsService.h"
#include "game/services/AnalyticsSink.h"

namespace game {

// The one file both local services write to.
class LocalAnalyticsFile {
 public:
  explicit LocalAnalyticsFile(AnalyticsSink::Options sink);
  // Adds run, seq, time and gameTime to `line` and queues it.
  void Append(nlohmann::ordered_json line);
  // Logs the sink's drop warning, once, when there is one. Main thread.
  void PollWarning();
  const std::string& runId() const { return _runId; }
  uint64_t reported() const { return _seq; }
  AnalyticsSink& sink() { return *_sink; }

 private:
  std::string _runId;
  uint64_t _seq = 0;
  std::unique_ptr<AnalyticsSink> _sink;
};

class LocalAnalytics : public IAnalyticsService {
 public:
  explicit LocalAnalytics(std::shared_ptr<LocalAnalyticsFile> file) : _file(std::move(file)) {}
  const std::string& name() const override { return _name; }
  void Activate(const AnalyticsConfiguration& configuration) override;
  void ReportEvent(std::string_view eventName) override;
  void ReportEvent(std::string_view eventName, std::string_view jsonParameters) override;
  bool activated() const { return _activated; }
  bool firstActivationAsUpdate() const { return _firstActivationAsUpdate; }
  LocalAnalyticsFile& file() { return *_file; }

 private:
  void Report(std::string_view eventName, const nlohmann::ordered_json& params);
  std::string _name = "LocalAnalytics";
  bool _activated = false;
  bool _firstActivationAsUpdate = true;
  std::shared_ptr<LocalAnalyticsFile> _file;
};

class LocalRevenueAnalytics : public IRevenueAnalyticsService {
 public:
  explicit LocalRevenueAnalytics(std::shared_ptr<LocalAnalyticsFile> file) : _file(std::move(file)) {}
  ~LocalRevenueAnalytics() override;
  const std::string& name() const override { return _name; }
  const std::string& checkOperationName() const override { return _checkName; }
  // Checks on a thread of its own that the analytics folder can be written.
  std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync() override;
  void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) override;

 private:
  std::string _name = "LocalRevenueAnalytics";
  std::string _checkName = "CheckAndFixDependenciesAsync";
  std::shared_ptr<LocalAnalyticsFile> _file;
  std::vector<std::thread> _checks;
};

}  // namespace game
