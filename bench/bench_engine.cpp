// Engine core costs, side by side in one run:
//   Update dispatch over 10 000 behaviours against a bare loop of virtual calls (the floor),
//   Instantiate + Destroy of a 20-object template,
//   resuming 10 000 routines waiting for the next frame,
//   FindObjectsOfType of a type with a few live instances among 10 000 other components,
//   against a walk of the scene's components with a dynamic_cast each (what it replaced).
// Heap allocations per frame are counted at malloc on the main thread and reported as the
// "allocs/frame" counter; the steady state of dispatch and resumption should show 0.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/HeapCount.h"
#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {
constexpr int kBehaviours = 10000;
constexpr double kDt = 0.001;  // no fixed step runs: the frame is the Update dispatch

struct Ticker : Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_UpdateDispatch(benchmark::State& state) {
  Log::SetEcho(false);
  auto engine = bench::MakeEngine();
  Engine& e = *engine;
  for (int i = 0; i < kBehaviours; ++i) GameObject::Create("t")->AddComponent<Ticker>();
  e.Step(kDt);  // Start and list merges happen here, outside the measurement
  e.Step(kDt);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) e.Step(kDt);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kBehaviours);
  // The frame measured is the game's: the same modules as the app's and the tests'.
  std::string modules;
  for (const std::string& m : e.moduleNames()) modules += (modules.empty() ? "" : " ") + m;
  state.SetLabel(modules);
}
BENCHMARK(BM_UpdateDispatch);

void BM_BareVirtualCallFloor(benchmark::State& state) {
  Log::SetEcho(false);
  auto engine = bench::MakeEngine();
  std::vector<Behaviour*> all;
  for (int i = 0; i < kBehaviours; ++i) all.push_back(GameObject::Create("t")->AddComponent<Ticker>());
  for (auto _ : state) {
    for (Behaviour* b : all) b->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BareVirtualCallFloor);

void BM_InstantiateDestroy20(benchmark::State& state) {
  Log::SetEcho(false);
  auto engine = bench::MakeEngine();
  Engine& e = *engine;
  const Template tpl{"crate stack", [](GameObject& root) {
                       Transform* parent = root.transform();
                       for (int i = 0; i < 19; ++i) {
                         GameObject* g = GameObject::Create("piece", parent);
                         g->AddComponent<Ticker>();
                         if (i % 4 == 3) parent = g->transform();
                       }
                     }};
  for (auto _ : state) {
    GameObject* g = Instantiate(tpl, Vector3(0, 0, 1), Quaternion(1, 0, 0, 0));
    Destroy(g);
    e.Step(kDt);  // frees it
  }
}
BENCHMARK(BM_InstantiateDestroy20);

struct Waiter : Behaviour {
  long long resumed = 0;
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++resumed;
    }
  }
};

void BM_ResumeRoutines(benchmark::State& state) {
  Log::SetEcho(false);
  auto engine = bench::MakeEngine();
  Engine& e = *engine;
  Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
  for (int i = 0; i < kBehaviours; ++i) w->StartRoutine(w->Loop());
  for (int i = 0; i < 4; ++i) e.Step(kDt);  // the wait lists reach their working capacity
  const long long before = bench::HeapAllocations();
  for (auto _ : state) e.Step(kDt);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_ResumeRoutines);

struct Rare : Behaviour {};
struct RareKind : Rare {};

// 10 000 tickers and `range(0)` components derived from Rare (half of them inactive).
void FillForLookup(benchmark::State& state) {
  for (int i = 0; i < kBehaviours; ++i) GameObject::Create("t")->AddComponent<Ticker>();
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject* g = GameObject::Create("r");
    if (i % 2) g->AddComponent<Rare>();
    else g->AddComponent<RareKind>();
    g->SetActive(i % 4 < 2);
  }
}

void BM_FindObjectsOfType(benchmark::State& state) {
  Log::SetEcho(false);
  Engine e;
  FillForLookup(state);
  std::vector<Rare*> found;
  for (auto _ : state) {
    FindObjectsOfType(found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = double(found.size());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(4)->Arg(64);

void BM_SceneWalkLookup(benchmark::State& state) {
  Log::SetEcho(false);
  Engine e;
  FillForLookup(state);
  std::vector<Rare*> found;
  for (auto _ : state) {
    found.clear();
    for (auto& o : e.objects())
      for (auto& c : o->components())
        if (auto* r = dynamic_cast<Rare*>(c.get()); r && c->isActiveAndEnabled()) found.push_back(r);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = double(found.size());
}
BENCHMARK(BM_SceneWalkLookup)->Arg(4)->Arg(64);
}  // namespace

BENCHMARK_MAIN();
