#pragma once
// What a run did over time, for the balance report and the soak: every `interval` seconds of
// the run's clock (unscaled time, the fixed steps of a headless run) a sample of the distance
// driven, the deaths so far, the fuel, the money and the enemies about; every game minute a
// line of resident memory and the longest frame of that minute (wall time between frame
// ends). Read from the game's own objects as the dashboard reads them; it changes nothing.
//
// --report FILE draws the samples as a PNG plot at the end; --samples FILE writes the minute
// lines as CSV while the run plays (each line flushed, so a soak killed midway keeps them).
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Module.h"

namespace game {

class RunReport : public engine::EngineModule {
 public:
  struct Sample {
    double time = 0.0;     // [s] run clock
    double distance = 0;   // [m] as the dashboard's mileage reads
    int deaths = 0;
    double fuel = 0.0;     // [l]
    double money = 0.0;
    int enemies = 0;       // the spawner's count of enemies alive and awake
  };
  struct Minute {
    int minute = 0;
    int64_t rssBytes = 0;
    double longestFrameMs = 0.0;
    Sample sample;
  };

  explicit RunReport(double interval = 10.0) : _interval(interval) {}
  ~RunReport() override;
  // Opens the minute file (created or truncated); false with the reason.
  bool OpenSamples(const std::string& path, std::string* error);

  const char* Name() const override { return "runReport"; }
  engine::FramePlace Place() const override { return engine::FramePlace::Interface; }
  void EndFrame() override;
  void Dump(nlohmann::json& root) override;

  // Draws the samples taken so far (and one of now) as a PNG; false with the reason.
  bool WritePlot(const std::string& path, std::string* error);

  const std::vector<Sample>& samples() const { return _samples; }
  const std::vector<Minute>& minutes() const { return _minutes; }
  static int64_t ResidentBytes();

 private:
  Sample Now() const;

  double _interval;
  std::vector<Sample> _samples;
  std::vector<Minute> _minutes;
  int _deaths = 0;
  bool _wasAlive = true;
  std::chrono::steady_clock::time_point _lastEnd{};
  bool _started = false;
  double _longestMs = 0.0;        // this minute's
  double _longestEverMs = 0.0;
  std::FILE* _csv = nullptr;
  bool _csvFailed = false;
};

}  // namespace game
