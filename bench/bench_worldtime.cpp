// The day and night cycle's per-frame cost, side by side in one run:
//   a steady day (the sky details follow the player, nothing else),
//   a frame in the middle of a blend (eleven eased values and the whole output step).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"

using namespace engine;

namespace {
struct Scene {
  Engine e;
  game::WorldTime* wt;
  Scene() {
    Log::SetEcho(false);
    GameObject* g = GameObject::Create("WorldTime");
    wt = g->AddComponent<game::WorldTime>();
    wt->config.daySwitchDuration = 1e9f;  // a blend that never ends
    wt->config.dayDuration = 1e9f;
    wt->skyDetailsCont = GameObject::Create("SkyDetails", g->transform());
    wt->skyShader = Material::Create("Sky");
    wt->moonShader = Material::Create("Moon");
    wt->directionalLight = GameObject::Create("Sun")->AddComponent<Light>();
    GameObject::Create("Player")->AddComponent<game::Player>();
    e.Step(0.001);  // Start
    Time::deltaTime = 1.0f / 60.0f;
  }
};

void BM_WorldTimeSteadyDay(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.wt->Update();
}
BENCHMARK(BM_WorldTimeSteadyDay);

void BM_WorldTimeBlendFrame(benchmark::State& state) {
  Scene s;
  s.wt->SwitchDay();
  for (auto _ : state) s.wt->Update();
}
BENCHMARK(BM_WorldTimeBlendFrame);
}  // namespace

BENCHMARK_MAIN();
