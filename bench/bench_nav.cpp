// The navigation mesh's costs, on the game's own engine assembly:
// - BM_TileBuild/kind: one tile of the main run's ground through the Recast pipeline
//   (kind 0: on the track bed, 1: in the hills 60 m aside), the inputs gathered as the
//   streaming gathers them;
// - BM_Crowd/agents: a frame of a bare scene (a 200 m floor) with that many agents chasing
//   a point circling among them, so agents:100 against agents:0 is the crowd's cost;
// - BM_LineFrame/mesh/paced: the main run's headless frame seated at full speed with the
//   mesh streaming (1) or switched off by a load distance of 0 (0), as fast as it goes or
//   paced at 60 Hz; the time is the frame's own work (a paced frame's sleep left out);
//   counters: the longest frame over the median one within the run ("maxOverMedian"),
//   the 99th percentile over the median, tiles built per second of game time.
// Run with --benchmark_enable_random_interleaving=true so the variants alternate. One engine
// runs at a time: run BM_Crowd on its own (--benchmark_filter=BM_Crowd) and the others
// together (--benchmark_filter=-BM_Crowd).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/support/SeatedRide.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModule.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/TileBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/train/Train.h"

namespace {
using engine::GameObject;
using engine::NavMeshModule;
using engine::Vector3;

// The ride with a reach into its navigation module.
struct Ride : bench::SeatedRide {
  Ride() : SeatedRide("nav", 1.0 / 60.0) {}
  NavMeshModule& nav() { return *engine->GetModule<NavMeshModule>(); }
};

std::unique_ptr<Ride> g_ride;
Ride& TheRide() {
  if (!g_ride) g_ride = std::make_unique<Ride>();
  return *g_ride;
}

void BM_TileBuild(benchmark::State& state) {
  Ride& ride = TheRide();
  NavMeshModule& nav = ride.nav();
  const float w = nav.settings().tileWidth();
  const float z = ride.train().transform()->position().z + 20.0f;
  const float x = state.range(0) == 0 ? 0.0f : 60.0f;
  engine::TileInput in;
  nav.GatherTile(int(std::floor(x / w)), int(std::floor(z / w)), in);
  int polys = 0;
  for (auto _ : state) {
    engine::TileOutput out = engine::BuildTile(nav.settings(), in);
    polys = out.polys;
    benchmark::DoNotOptimize(out.data.get());
  }
  state.counters["tris"] = double(in.tris.size() / 3);
  state.counters["polys"] = polys;
}
BENCHMARK(BM_TileBuild)->ArgName("hills")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LineFrame(benchmark::State& state) {
  Ride& ride = TheRide();
  NavMeshModule& nav = ride.nav();
  const engine::NavMeshSettings defaults;
  const bool on = state.range(0) != 0, paced = state.range(1) != 0;
  nav.settings().loadDistance = on ? defaults.loadDistance : 0.0f;
  nav.settings().unloadDistance = on ? defaults.unloadDistance : 0.0f;
  for (int i = 0; i < 30; ++i) ride.Frame();
  const int64_t builtBefore = nav.tilesBuilt();
  std::vector<double> times;
  times.reserve(size_t(state.max_iterations));
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ride.Frame();
    const auto t1 = Clock::now();
    const double busy = std::chrono::duration<double>(t1 - t0).count();
    times.push_back(busy);
    state.SetIterationTime(busy);
    // Paced: the rest of a 60 Hz frame passes as it would drawing and waiting for vsync,
    // so the worker has the time it has in the windowed game.
    if (paced) std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  state.counters["maxOverMedian"] = sorted.back() / median;
  state.counters["p99OverMedian"] = sorted[sorted.size() * 99 / 100] / median;
  state.counters["tiles/s"] = double(nav.tilesBuilt() - builtBefore) / (double(times.size()) / 60.0);
  state.counters["tiles"] = nav.tileCount();
  nav.settings().loadDistance = defaults.loadDistance;
  nav.settings().unloadDistance = defaults.unloadDistance;
}
// Unpaced: the headless game's pace (as fast as it goes; the main thread waits when the
// worker is behind). Paced: 60 frames a second, as windowed.
BENCHMARK(BM_LineFrame)->ArgNames({"mesh", "paced"})->Args({1, 0})->Args({0, 0})->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineFrame)->ArgNames({"mesh", "paced"})->Args({1, 1})->Args({0, 1})->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A bare scene: one floor and `agents` agents chasing a point that circles among them.
struct Field {
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::NavAgent*> agents;
  int frame = 0;
  explicit Field(int n) {
    engine::Log::SetEcho(false);
    engine = bench::MakeEngine();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    floor->AddComponent<engine::NavMeshSource>();
    engine::NavMesh::SetFocus({0, 0, 0});
    engine::NavMesh::BuildNow();
    for (int i = 0; i < n; ++i) {
      GameObject* g = GameObject::Create("Agent");
      const float a = float(i) * 2.399963f, r = 10.0f + 3.0f * std::sqrt(float(i));
      g->transform()->SetPosition({r * std::cos(a), 0, r * std::sin(a)});
      auto* agent = g->AddComponent<engine::NavAgent>();
      agent->speed = 4.0f;
      agent->acceleration = 8.0f;
      agent->stoppingDistance = 1.0f;
      agents.push_back(agent);
    }
  }
  void Frame() {
    const float t = float(frame++) / 60.0f;
    const Vector3 target(20.0f * std::cos(t * 0.3f), 0, 20.0f * std::sin(t * 0.3f));
    // As enemies do: the destination set again every physics step (about once a frame).
    for (engine::NavAgent* a : agents) a->SetDestination(target);
    engine->Step(1.0 / 60.0);
  }
};

void BM_Crowd(benchmark::State& state) {
  if (g_ride) {
    state.SkipWithError("run BM_Crowd on its own: one engine at a time");
    return;
  }
  Field field(int(state.range(0)));
  for (int i = 0; i < 120; ++i) field.Frame();
  for (auto _ : state) field.Frame();
  state.counters["onMesh"] = engine::NavMesh::agentCount();
}
BENCHMARK(BM_Crowd)->ArgName("agents")->Arg(0)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_ride.reset();  // before the statics its engine's objects use are gone
  benchmark::Shutdown();
  return 0;
}
