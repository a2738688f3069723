// One frame's interpolation work alone, side by side in one run:
//   BM_DrawnMatrices/200      200 moving bodies with 10 renderers' transforms below each: a
//       fixed step's two history passes and the drawn matrix of all 2000 transforms
//   BM_SimulatedMatrices/200  the same transforms' simulated matrices (the floor)
// Heap allocations are counted at malloc on the main thread ("allocs/frame", should be 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/HeapCount.h"
#include "engine/core/Engine.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"

namespace {
using engine::Interpolation;

// Bodies moved along +z each fixed step, 10 renderers' transforms below each.
struct Movers {
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::Transform*> bodies, renderers;
  explicit Movers(int n) {
    engine::Log::SetEcho(false);
    engine = std::make_unique<engine::Engine>();
    for (int i = 0; i < n; ++i) {
      engine::GameObject* g = engine::GameObject::Create("Mover");
      g->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
      auto* b = g->AddComponent<engine::RigidBody>();  // no physics module: a plain tracked transform
      b->interpolation = true;
      bodies.push_back(g->transform());
      for (int k = 0; k < 10; ++k) {
        engine::GameObject* part = engine::GameObject::Create("Part", g->transform());
        part->transform()->SetLocalPosition({0.0f, static_cast<float>(k), 0.0f});
        renderers.push_back(part->transform());
      }
    }
    engine->Step(0.0);
  }
  void Move() {
    for (engine::Transform* t : bodies) t->SetPosition(t->position() + engine::Vector3(0, 0, 0.4f));
  }
};

void BM_DrawnMatrices(benchmark::State& state) {
  Movers m(static_cast<int>(state.range(0)));
  engine::Matrix4 sum(0.0f);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) {
    Interpolation::BeforeFixedStep();
    m.Move();
    Interpolation::AfterFixedStep();
    Interpolation::SetAlpha(0.37f);
    Interpolation::BeginPass();
    for (engine::Transform* t : m.renderers) sum += Interpolation::DrawnMatrix(*t);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(m.renderers.size()));
}
BENCHMARK(BM_DrawnMatrices)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SimulatedMatrices(benchmark::State& state) {
  Movers m(static_cast<int>(state.range(0)));
  engine::Matrix4 sum(0.0f);
  for (auto _ : state) {
    m.Move();
    for (engine::Transform* t : m.renderers) sum += t->localToWorldMatrix();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(m.renderers.size()));
}
BENCHMARK(BM_SimulatedMatrices)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
