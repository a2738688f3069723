// Physics costs, side by side in one run:
//   Raycast/Ours vs Raycast/BulletDirect  1000 rays through Physics::Raycast against the
//                                         same rays through btCollisionWorld::rayTest on the
//                                         same world (overhead target: <= 1.5x)
//   Step/200Dynamic2000Static             one fixed step of the module (sync, Bullet step,
//                                         write-back, events) with 200 bodies among 2000
//                                         static boxes
//   Step/TriggerDispatch100In10/1         one step with 100 kinematic bodies inside 10
//                                         trigger zones: 100 stays dispatched per step
//   Step/TriggerDispatch100In10/0         the same scene with the zones' layer set to ignore
//                                         the bodies' layer: the cost without triggers
// The machine is shared: run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// --benchmark_enable_random_interleaving=true and compare medians of one run.
#include <benchmark/benchmark.h>
#include "engine/physics/BulletHeaders.h"

#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// The trigger zones' own layer.
enum class BenchLayer : int { Zone = 12 };

// A small deterministic source, so every run builds the same scene.
struct Lcg {
  uint32_t s = 12345;
  float Next(float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
  }
};

struct Scene {
  std::unique_ptr<Engine> engine;
  PhysicsModule* physics = nullptr;
  Scene() {
    Log::SetEcho(false);
    engine = bench::MakeEngine();
    physics = engine->GetModule<PhysicsModule>();
  }
  // A ground and `count` static boxes scattered over 200 x 200 units.
  void Statics(int count, Lcg& r) {
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {220, 1, 220};
    for (int i = 1; i < count; ++i) {
      GameObject* b = GameObject::Create("Static");
      b->transform()->SetPosition({r.Next(-100, 100), r.Next(0, 4), r.Next(-100, 100)});
      b->transform()->SetEulerAngles({0, r.Next(0, 360), 0});
      b->AddComponent<BoxCollider>()->size = {r.Next(0.5f, 3), r.Next(0.5f, 3), r.Next(0.5f, 3)};
    }
  }
};

struct Rays {
  std::vector<Vector3> from, to;
  explicit Rays(int n) {
    Lcg r{777};
    for (int i = 0; i < n; ++i) {
      const Vector3 a(r.Next(-100, 100), r.Next(0.5f, 5), r.Next(-100, 100));
      const Vector3 d = glm::normalize(Vector3(r.Next(-1, 1), r.Next(-0.3f, 0.1f), r.Next(-1, 1)));
      from.push_back(a);
      to.push_back(a + d * 50.0f);
    }
  }
};

Scene& RayScene() {
  static Scene s = [] {
    Scene sc;
    Lcg r;
    sc.Statics(2000, r);
    sc.engine->Step(0.02);
    return sc;
  }();
  return s;
}

void Raycast_Ours(benchmark::State& state) {
  Engine::current = RayScene().engine.get();  // other benchmarks make engines of their own
  static Rays rays(1000);
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.from.size(); ++i) {
      RaycastHit h;
      hits += Physics::Raycast(rays.from[i], rays.to[i] - rays.from[i], h, 50.0f);
      benchmark::DoNotOptimize(h);
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(Raycast_Ours)->Unit(benchmark::kMicrosecond);

void Raycast_BulletDirect(benchmark::State& state) {
  auto* world = static_cast<btCollisionWorld*>(RayScene().physics->world().nativeWorld());
  static Rays rays(1000);
  int hits = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < rays.from.size(); ++i) {
      const btVector3 a(rays.from[i].x, rays.from[i].y, rays.from[i].z), b(rays.to[i].x, rays.to[i].y, rays.to[i].z);
      btCollisionWorld::ClosestRayResultCallback cb(a, b);
      world->rayTest(a, b, cb);
      hits += cb.hasHit();
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(Raycast_BulletDirect)->Unit(benchmark::kMicrosecond);

void Step_200Dynamic2000Static(benchmark::State& state) {
  Scene s;
  Lcg r;
  s.Statics(2000, r);
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < 200; ++i) {
    GameObject* g = GameObject::Create("Dynamic");
    g->AddComponent<SphereCollider>()->radius = 0.4f;
    auto* b = g->AddComponent<RigidBody>();
    bodies.push_back(b);
  }
  // Bodies keep moving: each is dropped again from a height every 100 steps.
  int step = 0;
  auto drop = [&] {
    Lcg d{99};
    for (RigidBody* b : bodies) {
      b->transform()->SetPosition({d.Next(-100, 100), d.Next(6, 12), d.Next(-100, 100)});
      b->SetVelocity({d.Next(-3, 3), 0, d.Next(-3, 3)});
    }
  };
  drop();
  for (auto _ : state) {
    if (++step % 100 == 0) {
      state.PauseTiming();
      drop();
      state.ResumeTiming();
    }
    s.physics->FixedStep(0.02f);
  }
}
BENCHMARK(Step_200Dynamic2000Static)->Unit(benchmark::kMicrosecond);

struct StayCounter : Behaviour {
  long long stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};

void Step_TriggerDispatch100In10(benchmark::State& state) {
  Scene s;
  if (state.range(0) == 0) Physics::IgnoreLayerCollision(static_cast<int>(BenchLayer::Zone), static_cast<int>(Layer::Default));
  std::vector<StayCounter*> zones;
  for (int z = 0; z < 10; ++z) {
    GameObject* g = GameObject::Create("Zone");
    g->SetLayer(BenchLayer::Zone);
    g->transform()->SetPosition({z * 10.0f, 0, 0});
    auto* c = g->AddComponent<BoxCollider>();
    c->size = {4, 4, 4};
    c->isTrigger = true;
    zones.push_back(g->AddComponent<StayCounter>());
  }
  std::vector<Transform*> movers;
  Lcg r;
  for (int i = 0; i < 100; ++i) {
    GameObject* g = GameObject::Create("Body");
    g->transform()->SetPosition({(i % 10) * 10.0f + r.Next(-1, 1), r.Next(-1, 1), r.Next(-1, 1)});
    g->AddComponent<SphereCollider>()->radius = 0.3f;
    g->AddComponent<RigidBody>()->isKinematic = true;
    movers.push_back(g->transform());
  }
  s.physics->FixedStep(0.02f);
  float wobble = 0.01f;
  for (auto _ : state) {
    for (Transform* t : movers) t->Translate({0, wobble, 0});  // keeps every body moving
    wobble = -wobble;
    s.physics->FixedStep(0.02f);
  }
  long long stays = 0;
  for (auto* z : zones) stays += z->stays;
  state.counters["stays/step"] = static_cast<double>(stays) / static_cast<double>(state.iterations());
  Physics::ResetLayerCollisions();
}
BENCHMARK(Step_TriggerDispatch100In10)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
