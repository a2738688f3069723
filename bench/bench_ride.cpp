// The main run's headless frame (render module on) at 144 frames a second, seated at full
// speed, with drawing between physics steps on and off (BM_SeatedFrame/interpolation:1|0),
// side by side in one run: run with --benchmark_enable_random_interleaving=true so the two
// alternate. Heap allocations per frame are counted at malloc on the main thread
// ("allocs/frame"): interpolation adds none, so both show the same count.
#include <benchmark/benchmark.h>

#include "bench/support/HeapCount.h"
#include "bench/support/SeatedRide.h"
#include "engine/core/Interpolation.h"

namespace {
using engine::Interpolation;

bench::SeatedRide& TheRide() {
  static bench::SeatedRide ride("ride", 1.0 / 144.0);
  return ride;
}

void BM_SeatedFrame(benchmark::State& state) {
  bench::SeatedRide& ride = TheRide();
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
