// The player's and the cab's per-frame cost, side by side in one run, with the real player
// and train templates on flat ground:
//   BM_ControllerUpdate      the controller's frame tick (look, ground-check sphere, sprint
//                            keys, stamina, onUpdateComplete) while walking
//   BM_ControllerFixedUpdate its physics tick (input, friction switch, force, speed cap)
//   BM_TrainUpdateSeated     the train's frame tick with the player seated: end-zone check,
//                            seated controls (hold at the seat, throttle) and the dashboard
//                            (two gauges, distance and clock labels)
//   BM_TrainCabDump          the whole state dump of that scene (train with its cab labels
//                            and zone positions, controller with its config, player)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "game/core/GameLayers.h"
#include "game/player/Controller.h"
#include "game/train/Train.h"

namespace {

struct Cab {
  std::unique_ptr<engine::Engine> engine;
  game::Controller* controller = nullptr;
  game::Train* train = nullptr;

  explicit Cab(bool seated) {
    engine::Log::SetEcho(false);
    engine = bench::MakeEngine();
    engine::KeyValueStore::Open((std::filesystem::temp_directory_path() / ("ironhaul-bench-player-" + std::to_string(getpid()))).string());
    content::Register();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(game::Layer::Ground);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {400.0f, 1.0f, 400.0f};
    box->center = {0.0f, -0.5f, 0.0f};
    train = engine::Instantiate(engine::Templates::Find("Train"), engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0))
                ->GetComponent<game::Train>();
    controller = content::SpawnPlayer({3.6f, 0.0f, -4.7f}, 0.0f, game::ControllerConfig{}, game::EntityConfig{})
                     ->GetComponent<game::Controller>();
    for (int i = 0; i < 30; ++i) engine->Step(1.0 / 60.0);
    if (seated) train->SeatDown();
    engine::Input::FeedKey(engine::KeyCode::W, true);  // walking, or the throttle held
    engine->Step(1.0 / 60.0);
    engine::Time::deltaTime = 1.0f / 60.0f;
  }
  ~Cab() {
    engine::Input::Reset();
    engine.reset();
    engine::KeyValueStore::Close();
  }
};

void BM_ControllerUpdate(benchmark::State& state) {
  Cab cab(false);
  for (auto _ : state) cab.controller->Update();
  state.counters["grounded"] = cab.controller->grounded ? 1 : 0;
}
BENCHMARK(BM_ControllerUpdate);

void BM_ControllerFixedUpdate(benchmark::State& state) {
  Cab cab(false);
  for (auto _ : state) cab.controller->FixedUpdate();
}
BENCHMARK(BM_ControllerFixedUpdate);

void BM_TrainUpdateSeated(benchmark::State& state) {
  Cab cab(true);
  for (auto _ : state) {
    cab.train->currentSpeed = 5.0f;  // keep the throttle curve and the labels in mid-range
    cab.train->Update();
  }
  state.counters["seated"] = cab.train->controll() ? 1 : 0;
}
BENCHMARK(BM_TrainUpdateSeated);

void BM_TrainCabDump(benchmark::State& state) {
  Cab cab(true);
  for (auto _ : state) {
    nlohmann::json root;
    engine::StateDump::Fill(root);
    benchmark::DoNotOptimize(root["train"].size());
  }
}
BENCHMARK(BM_TrainCabDump);

}  // namespace

BENCHMARK_MAIN();
