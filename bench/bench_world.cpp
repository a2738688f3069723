// The main run's headless frame cost along the line, side by side in one run:
//   BM_FrameAt1km   frames with the train at full speed from the 1 km mark
//   BM_FrameAt29km  the same from the 29 km mark, after driving the whole way there
//   BM_DriveToTheStation  on until the train stops at the station (once)
// Counters: "rss_MB" (resident memory at that point), "rss_ratio" (29 km against 1 km),
// "maxDrawCalls" (the most draw calls of any frame of the drive so far, chase camera).
// The world is kept between the two: the generator never drops a segment, so the second
// point carries everything placed on the way.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <memory>

#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "game/train/Train.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerRun = 1200;  // 20 s of game time: 400 units at full speed

double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One main run for the whole program, driven by hand at full throttle.
struct Run {
  std::unique_ptr<engine::Engine> engine;
  engine::RenderModule* render = nullptr;
  int maxDrawCalls = 0;
  double rssAt1km = 0.0;

  Run() {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("ironhaul-bench-" + std::to_string(getpid()));
    engine = bench::MakeEngine();
    render = engine->GetModule<engine::RenderModule>();
    engine::KeyValueStore::Open(dir.string());
    content::Register();
    engine->LoadSceneNow("SampleScene");
    Frame(kFrame);
  }
  game::Train& train() { return *game::Train::instance; }
  float z() { return train().transform()->position().z; }
  void Frame(double dt) {
    game::Train& t = train();
    t.inputGas = t.trainControl;
    if (t.trainControl) t.Gas();
    if (t.currentFuel < 20.0f) t.AddFuel(80.0f);
    engine->Step(dt);
    if (render) maxDrawCalls = std::max(maxDrawCalls, render->lastFrame().drawCalls);
  }
  // Drives on to `mark` (coarse frames, the world streaming as it goes), then puts the
  // train back at the mark at full speed for the measured frames.
  void Reach(float mark) {
    while (z() < mark) Frame(0.05);
    train().transform()->SetPosition({0, 0, mark});
    train().currentSpeed = train().config.maxSpeed;
    for (int i = 0; i < 30; ++i) Frame(kFrame);  // the generator settles around the mark
  }
};

Run& TheRun() {
  static Run run;
  return run;
}

void Measure(benchmark::State& state, float mark) {
  Run& run = TheRun();
  run.Reach(mark);
  for (auto _ : state) run.Frame(kFrame);
  const double rss = ResidentMB();
  state.counters["rss_MB"] = rss;
  state.counters["maxDrawCalls"] = run.maxDrawCalls;
  state.counters["z"] = run.z();
  state.counters["objects"] = double(run.engine->objectCount());
  if (mark < 2000.0f) run.rssAt1km = rss;
  else if (run.rssAt1km > 0.0) state.counters["rss_ratio"] = rss / run.rssAt1km;
  if (run.maxDrawCalls > 150) state.SkipWithError("more than 150 draw calls in a frame");
}

void BM_FrameAt1km(benchmark::State& state) { Measure(state, 1000.0f); }
void BM_FrameAt29km(benchmark::State& state) { Measure(state, 29000.0f); }
// Last: on to the station until the train has stopped (it loses control for good on the
// way), so "maxDrawCalls" covers the whole line, the end zone included.
void BM_DriveToTheStation(benchmark::State& state) {
  Run& run = TheRun();
  for (auto _ : state)
    while (run.train().trainControl || run.train().currentSpeed > 0.0f) run.Frame(kFrame);
  for (int i = 0; i < 60; ++i) run.Frame(kFrame);
  state.counters["maxDrawCalls"] = run.maxDrawCalls;
  state.counters["z"] = run.z();
  state.counters["rss_MB"] = ResidentMB();
  if (run.maxDrawCalls > 150) state.SkipWithError("more than 150 draw calls in a frame");
}
BENCHMARK(BM_FrameAt1km)->Iterations(kFramesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAt29km)->Iterations(kFramesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriveToTheStation)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
