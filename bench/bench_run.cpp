// The whole main run, as the headless game plays it: start-up on a first launch, the
// player seated at full throttle (bench/support/MainRun.h: the tank topped up by a copied
// configuration), all the way until the train has lost control near the station and come
// to a halt. Each repetition is a fresh engine and a fresh store (the sound cache is kept,
// as on any launch after the first).
// Counters (over the frames after start-up, every frame 1/60 s of game time):
//   ratio, ratio_day, ratio_night   game time over wall time: all frames, day, night
//   p50_us, p99_us, max_us          frame wall time; p99_over_p50, max_over_p50
//   max_cpu_us                      the main thread's CPU time in the longest frame (far
//                                   below its wall time: the thread was not running)
//   cpu_max_over_p50                the longest frame by CPU time against the median's
//   startup_ms                      from building the engine until the player is seated
//   allocs/frame                    main-thread heap allocations per frame (mean)
//   rss_MB, z, frames
// IRONHAUL_FRAME_TRACE=1 lists the longest frames (by CPU time and by wall time) on stderr,
// with where the train was, how the count of live objects changed and how often the thread
// was switched out (waiting, or preempted by the machine's other work).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/support/HeapCount.h"
#include "bench/support/MainRun.h"
#include "engine/core/Engine.h"

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This thread's CPU time, in seconds.
double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times this thread was switched out: waiting (a lock, the disk) and preempted.
struct Switches {
  long waited = 0, preempted = 0;
};
Switches ThreadSwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return {u.ru_nvcsw, u.ru_nivcsw};
}

struct FrameRecord {
  double wall, cpu;
  Switches switches;  // during the frame (traced runs only)
  float z;
  long long objects;  // the change in live objects over the frame (segments streamed in or out)
  bool night;
};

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
    std::vector<FrameRecord> frames;
    frames.reserve(120000);
    double wall[2] = {0, 0}, game[2] = {0, 0};
    const long long allocs0 = bench::HeapAllocations();
    const char* traceEnv = std::getenv("IRONHAUL_FRAME_TRACE");
    const bool trace = traceEnv && *traceEnv && *traceEnv != '0';
    // An hour of game time is far beyond the line: a run that long has stalled.
    while (!run.halted() && frames.size() < 216000) {
      const bool night = run.night();
      const auto objects0 = (long long)run.engine().objectCount();
      const Switches s0 = trace ? ThreadSwitches() : Switches{};
      const double c0 = ThreadCpu();
      const auto f0 = Clock::now();
      run.Frame();
      const double s = Seconds(Clock::now() - f0);
      const double c = ThreadCpu() - c0;
      Switches sw;
      if (trace) {
        const Switches s1 = ThreadSwitches();
        sw = {s1.waited - s0.waited, s1.preempted - s0.preempted};
      }
      frames.push_back({s, c, sw, run.trainZ(), (long long)run.engine().objectCount() - objects0, night});
      wall[night] += s;
      game[night] += bench::MainRun::kFrame;
    }
    const double allocs = double(bench::HeapAllocations() - allocs0);
    if (!run.halted() || run.trainZ() < 29000.0f) {
      state.SkipWithError("the train never reached the station");
      return;
    }
    std::vector<double> sorted, cpu;
    for (const FrameRecord& f : frames) {
      sorted.push_back(f.wall);
      cpu.push_back(f.cpu);
    }
    std::sort(sorted.begin(), sorted.end());
    std::sort(cpu.begin(), cpu.end());
    const double p50 = sorted[sorted.size() / 2];
    const double p99 = sorted[sorted.size() * 99 / 100];
    const double longest = sorted.back();
    const auto slowest = std::max_element(frames.begin(), frames.end(),
                                          [](const FrameRecord& a, const FrameRecord& b) { return a.wall < b.wall; });
    state.counters["ratio"] = (game[0] + game[1]) / (wall[0] + wall[1]);
    if (wall[0] > 0) state.counters["ratio_day"] = game[0] / wall[0];
    if (wall[1] > 0) state.counters["ratio_night"] = game[1] / wall[1];
    state.counters["p50_us"] = p50 * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["max_us"] = longest * 1e6;
    state.counters["p99_over_p50"] = p99 / p50;
    state.counters["max_over_p50"] = longest / p50;
    state.counters["max_cpu_us"] = slowest->cpu * 1e6;
    state.counters["cpu_max_over_p50"] = cpu.back() / cpu[cpu.size() / 2];
    if (trace) {
      std::vector<size_t> order(frames.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      long waited = 0, preempted = 0;
      for (const FrameRecord& f : frames) {
        waited += f.switches.waited > 0;
        preempted += f.switches.preempted > 0;
      }
      std::fprintf(stderr, "frame p50 %.1f us (cpu %.1f us); %ld frames waited, %ld were preempted\n", p50 * 1e6,
                   cpu[cpu.size() / 2] * 1e6, waited, preempted);
      for (const char* by : {"cpu", "wall"}) {
        const bool byCpu = by[0] == 'c';
        std::partial_sort(order.begin(), order.begin() + 12, order.end(), [&](size_t a, size_t b) {
          return byCpu ? frames[a].cpu > frames[b].cpu : frames[a].wall > frames[b].wall;
        });
        std::fprintf(stderr, "the longest by %s:\n", by);
        for (size_t k = 0; k < 12; ++k) {
          const FrameRecord& f = frames[order[k]];
          std::fprintf(stderr, "  frame %6zu  z %8.1f  wall %8.1f us  cpu %8.1f us  objects %+5lld  waits %ld  preemptions %ld  %s\n",
                       order[k], double(f.z), f.wall * 1e6, f.cpu * 1e6, f.objects, f.switches.waited,
                       f.switches.preempted, f.night ? "night" : "day");
        }
      }
    }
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
