// The whole main run, as the headless game plays it: start-up on a first launch, the
// player seated at full throttle (bench/support/MainRun.h: the tank topped up by a copied
// configuration), all the way until the train has lost control near the station and come
// to a halt. Each repetition is a fresh engine and a fresh store (the sound cache is kept,
// as on any launch after the first).
// Counters (over the frames after start-up, every frame 1/60 s of game time):
//   ratio, ratio_day, ratio_night   game time over wall time: all frames, day, night
//   p50_us, p99_us, max_us          frame wall time; max_over_p50 their ratio
//   startup_ms                      from building the engine until the player is seated
//   allocs/frame                    main-thread heap allocations per frame (mean)
//   rss_MB, z, frames
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/support/HeapCount.h"
#include "bench/support/MainRun.h"

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_WholeRun(benchmark::State& state) {
  const std::string data = bench::TempFolder("data");
  for (auto _ : state) {
    // A first launch every time; the sounds made on the first one stay cached.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(data) / "store.json", ec);
    const auto t0 = Clock::now();
    bench::MainRun run(data);
    if (!run.WaitUntilSeated()) {
      state.SkipWithError("the player never sat down at the controls");
      return;
    }
    const double startup = Seconds(Clock::now() - t0);
    std::vector<double> frames;
    frames.reserve(120000);
    double wall[2] = {0, 0}, game[2] = {0, 0};
    const long long allocs0 = bench::HeapAllocations();
    // An hour of game time is far beyond the line: a run that long has stalled.
    while (!run.halted() && frames.size() < 216000) {
      const bool night = run.night();
      const auto f0 = Clock::now();
      run.Frame();
      const double s = Seconds(Clock::now() - f0);
      frames.push_back(s);
      wall[night] += s;
      game[night] += bench::MainRun::kFrame;
    }
    const double allocs = double(bench::HeapAllocations() - allocs0);
    if (!run.halted() || run.trainZ() < 29000.0f) {
      state.SkipWithError("the train never reached the station");
      return;
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double p50 = sorted[sorted.size() / 2];
    const double p99 = sorted[sorted.size() * 99 / 100];
    const double longest = sorted.back();
    state.counters["ratio"] = (game[0] + game[1]) / (wall[0] + wall[1]);
    if (wall[0] > 0) state.counters["ratio_day"] = game[0] / wall[0];
    if (wall[1] > 0) state.counters["ratio_night"] = game[1] / wall[1];
    state.counters["p50_us"] = p50 * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["max_us"] = longest * 1e6;
    state.counters["max_over_p50"] = longest / p50;
    state.counters["startup_ms"] = startup * 1e3;
    if (bench::HeapCountAvailable()) state.counters["allocs/frame"] = allocs / double(frames.size());
    state.counters["rss_MB"] = bench::ResidentMB();
    state.counters["z"] = run.trainZ();
    state.counters["frames"] = double(frames.size());
  }
}
BENCHMARK(BM_WholeRun)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
