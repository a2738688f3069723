// The main run's headless frame (render module on) at 144 frames a second, seated at full
// speed, with drawing between physics steps on and off (BM_SeatedFrame/interpolation:1|0),
// side by side in one run: run with --benchmark_enable_random_interleaving=true so the two
// alternate. Heap allocations per frame are counted at malloc on the main thread
// ("allocs/frame"): interpolation adds none, so both show the same count.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/HeapCount.h"
#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Interpolation.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "game/train/Train.h"

namespace {
using engine::Interpolation;

// One main run for the program: the player walks to the cab and sits down (scripted keys,
// as a player would), then the train is held at full speed by hand.
struct Ride {
  std::unique_ptr<engine::Engine> engine;
  Ride() {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("ironhaul-bench-" + std::to_string(getpid()));
    engine = bench::MakeEngine();
    engine::KeyValueStore::Open(dir.string());
    content::Register();
    engine->LoadSceneNow("SampleScene");
    engine->AddModule(engine::ScriptedInput::FromText("at 0.5 mouse -960 0\nat 1.0 down W\nat 1.1 press Space\nat 1.5 up W\n", "ride"));
    for (int i = 0; i < 150; ++i) engine->Step(1.0 / 60.0);
    if (!train().controll()) std::abort();  // not seated: the measurement would mean nothing
    train().currentSpeed = train().config.maxSpeed;
    for (int i = 0; i < 60; ++i) Frame();
  }
  game::Train& train() { return *game::Train::instance; }
  void Frame() {
    game::Train& t = train();
    t.inputGas = true;
    t.Gas();
    if (t.currentFuel < 20.0f) t.AddFuel(80.0f);
    engine->Step(1.0 / 144.0);
  }
};

Ride& TheRide() {
  static Ride ride;
  return ride;
}

void BM_SeatedFrame(benchmark::State& state) {
  Ride& ride = TheRide();
  Interpolation::enabled = state.range(0) != 0;
  for (int i = 0; i < 10; ++i) ride.Frame();
  const long long before = bench::HeapAllocations();
  for (auto _ : state) ride.Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.counters["z"] = ride.train().transform()->position().z;
  Interpolation::enabled = true;
}
BENCHMARK(BM_SeatedFrame)->ArgName("interpolation")->Arg(1)->Arg(0)->Iterations(1440)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
