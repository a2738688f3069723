// The main run's frame along the line, as the game runs it (bench/support/MainRun.h: the
// game's own engine and start-up path, the player seated at full throttle), side by side
// in one run:
//   BM_FrameAt1km   frames of driving from the 1 km mark (by day)
//   BM_FrameAt4km   the same from the 4 km mark (the first night: night against night)
//   BM_FrameAt29km  the same from the 29 km mark (night), after driving the whole way there
// Every repetition drives on from where the last one stopped (the train is never put
// back), 120 frames each: with 15 repetitions the marks span 1.0-1.6 km, 4.0-4.6 km and 29.0-29.6 km.
// A repetition in which the train did not drive at nearly full speed, seated, fails.
// Counters:
//   allocs/frame   heap allocations of the main thread per frame (mean over the repetition)
//   allocFrames    the share of frames that allocated at all (new segments are built);
//                  above 0.1 the repetition fails: steady frames allocate nothing
//                  (IRONHAUL_BENCH_ALLOW_ALLOCATING=1 lets it run on, to measure anyway)
// IRONHAUL_HEAP_TRACE=1 prints, for each repetition, the call stacks that allocated
// (bench/support/HeapCount.h), for addr2line.
//   rss_MB         resident memory after the repetition; rss_ratio against the 1 km mark
//   objects, z, night, drawCalls (the most in any frame of the repetition)
//   renderers, colliders  mesh renderers and colliders awake (drawn, in the physics world)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/support/HeapCount.h"
#include "bench/support/MainRun.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LiveList.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr int kFramesPerRepetition = 120;  // 2 s of game time: 40 units at full speed

// One run for the whole program. Built inside the static's initialiser, so it goes before
// the engine's own statics (state dump providers, ...) at exit.
struct Bench {
  std::unique_ptr<bench::MainRun> run = std::make_unique<bench::MainRun>(bench::TempFolder("data"));
  bool ready = run->WaitUntilSeated();
  double rssAt1km = 0.0;
};

Bench& TheBench() {
  static Bench b;
  return b;
}

void Measure(benchmark::State& state, float mark) {
  Bench& b = TheBench();
  bench::MainRun& run = *b.run;
  if (!b.ready || !run.DriveTo(mark)) {
    state.SkipWithError("the player never drove to the mark");
    return;
  }
  const float z0 = run.trainZ();
  const long long allocs0 = bench::HeapAllocations();
  long long allocFrames = 0;
  int drawCalls = 0;
  const bool trace = bench::HeapTraceWanted();
  if (trace) bench::StartHeapTrace();
  for (auto _ : state) {
    const long long before = bench::HeapAllocations();
    run.Frame();
    allocFrames += bench::HeapAllocations() != before;
    if (run.render()) drawCalls = std::max(drawCalls, run.render()->lastFrame().drawCalls);
  }
  if (trace) {
    bench::StopHeapTrace();
    std::fprintf(stderr, "== mark %.0f, z %.0f\n", double(mark), double(run.trainZ()));
    bench::PrintHeapTrace(stderr);
  }
  const double frames = double(state.iterations());
  // Full speed covers maxSpeed x time; a repetition that stood still, or was not seated,
  // measured nothing of the drive.
  const double expected = run.maxSpeed() * frames * bench::MainRun::kFrame;
  if (!run.seated() || run.trainZ() - z0 < 0.9 * expected) {
    state.SkipWithError("the train did not drive at full speed during the repetition");
    return;
  }
  const double rss = bench::ResidentMB();
  if (bench::HeapCountAvailable()) {
    state.counters["allocs/frame"] = double(bench::HeapAllocations() - allocs0) / frames;
    state.counters["allocFrames"] = double(allocFrames) / frames;
  }
  state.counters["rss_MB"] = rss;
  state.counters["z"] = run.trainZ();
  state.counters["objects"] = double(run.engine().objectCount());
  state.counters["night"] = run.night() ? 1 : 0;
  // What is awake: the line left behind sleeps, so these stay level however far the run goes.
  state.counters["renderers"] = double(engine::LiveList<engine::MeshRenderer>::items().size());
  if (auto* physics = run.engine().GetModule<engine::PhysicsModule>())
    state.counters["colliders"] = double(physics->world().colliderCount());
  state.counters["drawCalls"] = drawCalls;
  if (mark < 2000.0f) b.rssAt1km = rss;
  else if (b.rssAt1km > 0.0) state.counters["rss_ratio"] = rss / b.rssAt1km;
  if (drawCalls > 150) state.SkipWithError("more than 150 draw calls in a frame");
  // Driving on allocates only when something new comes: a segment streamed in, a renderer
  // filed in new ground, a log line. Steady frames allocate nothing, so a repetition in
  // which more than one frame in ten allocated has something allocating every frame.
  // IRONHAUL_BENCH_ALLOW_ALLOCATING=1 measures such a build anyway (counters and times).
  const char* allow = std::getenv("IRONHAUL_BENCH_ALLOW_ALLOCATING");
  if (bench::HeapCountAvailable() && double(allocFrames) / frames > 0.1 && !(allow && *allow && *allow != '0'))
    state.SkipWithError("more than one frame in ten allocated: a steady frame allocates");
}

void BM_FrameAt1km(benchmark::State& state) { Measure(state, 1000.0f); }
void BM_FrameAt4km(benchmark::State& state) { Measure(state, 4000.0f); }
void BM_FrameAt29km(benchmark::State& state) { Measure(state, 29000.0f); }
BENCHMARK(BM_FrameAt1km)->Iterations(kFramesPerRepetition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAt4km)->Iterations(kFramesPerRepetition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAt29km)->Iterations(kFramesPerRepetition)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
