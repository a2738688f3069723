// The enemies' share of a frame, side by side in one run:
//   BM_EnemyFrame/N  one whole headless frame (1/60 s) of a flat navigable yard with N
//                    zombies chasing the player on the navigation mesh, the player backing
//                    away a little faster than they walk so every one of them keeps
//                    chasing (re-planning its path every physics step) for the whole run.
// N = 0 and 60: the ratio of the two is what 60 chasing enemies cost. `allocs/frame` counts
// the heap allocations of the measured frames (release builds; none under the sanitizers);
// IRONHAUL_HEAP_TRACE=1 prints where they come from.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/BenchEngine.h"
#include "bench/support/HeapCount.h"
#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"

namespace {
constexpr float kRetreat = 4.0f;  // [m/s] faster than the quickest zombie (3.8)
constexpr int kFrames = 600;      // 10 s of game time per run

struct Yard {
  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* player = nullptr;
  std::vector<game::Enemy*> enemies;

  explicit Yard(int count) {
    engine::Log::SetEcho(false);
    engine = bench::MakeEngine();
    engine::KeyValueStore::Open((std::filesystem::temp_directory_path() / ("ironhaul-bench-enemies-" + std::to_string(getpid()))).string());
    content::Register();
    game::ApplyPhysicsRules();
    game::WorldTime::isNight = true;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(game::Layer::Ground);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {200.0f, 1.0f, 400.0f};
    box->center = {0.0f, -0.5f, -150.0f};
    ground->AddComponent<engine::NavMeshSource>();
    player = content::SpawnPlayer(engine::Vector3(0.0f), 0.0f, game::ControllerConfig{}, game::EntityConfig{});
    player->GetComponent<game::Player>()->config.health = 1e9f;  // blows land, nobody dies
    player->GetComponent<engine::RigidBody>()->isKinematic = true;
    const char* kinds[] = {"Zombie", "Zombie2", "Zombie3", "ZombieAngry"};
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * float(i) / float(std::max(count, 1));
      const float r = 16.0f + float(i % 5) * 2.5f;
      engine::GameObject* g = engine::Instantiate(engine::Templates::Find(kinds[i % 4]), {r * std::sin(a), 0.0f, r * std::cos(a)},
                                                  engine::Quaternion(1, 0, 0, 0));
      enemies.push_back(g->GetComponent<game::Enemy>());
    }
    engine::NavMesh::SetFocus(engine::Vector3(0.0f));
    engine::NavMesh::BuildNow();
    for (int i = 0; i < 60; ++i) Step();  // everyone on the mesh and under way
  }
  ~Yard() {
    engine.reset();
    engine::KeyValueStore::Close();
    game::WorldTime::isNight = false;
  }
  void Step() {
    engine::Transform* t = player->transform();
    t->SetPosition(t->position() + engine::Vector3(0.0f, 0.0f, -kRetreat / 60.0f));
    engine->Step(1.0 / 60.0);
  }
  int Chasing() const {
    int n = 0;
    for (game::Enemy* e : enemies) n += e->state() == game::Enemy::State::Chase ? 1 : 0;
    return n;
  }
};

void BM_EnemyFrame(benchmark::State& state) {
  Yard yard(int(state.range(0)));
  long long allocations = 0;
  int frames = 0;
  const bool trace = bench::HeapTraceWanted() && state.range(0) > 0;
  if (trace) bench::StartHeapTrace();
  for (auto _ : state) {
    const long long before = bench::HeapAllocations();
    yard.Step();
    allocations += bench::HeapAllocations() - before;
    ++frames;
  }
  if (trace) {
    bench::StopHeapTrace();
    bench::PrintHeapTrace(stderr);
  }
  state.counters["chasing"] = yard.Chasing();
  if (bench::HeapCountAvailable()) state.counters["allocs/frame"] = double(allocations) / double(std::max(frames, 1));
}
BENCHMARK(BM_EnemyFrame)->Arg(0)->Arg(60)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
