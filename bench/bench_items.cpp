// The item machinery's per-frame cost, side by side in one run:
//   BM_GrabberFrameStep/N  the grabber's frame step (aim ray, hover, mode, pin button) with
//                          N loose items lying around the player, one under the crosshair
//   BM_InventoryUpdate/N   the inventory's per-frame tick (keys, the four actions, buttons)
//   BM_ItemsDump/N         the "items" key of the state dump
// N = 8 and 512; the ratio of the two shows how each scales with the number of items.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/scenes/ItemsHud.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameLayers.h"
#include "engine/physics/PhysicsModule.h"
#include "game/player/Controller.h"

namespace {

struct World {
  std::unique_ptr<engine::Engine> engine;
  game::Grabber* grabber = nullptr;
  game::Inventory* inventory = nullptr;

  explicit World(int items) {
    engine::Log::SetEcho(false);
    engine = bench::MakeEngine();
    engine::KeyValueStore::Open((std::filesystem::temp_directory_path() / ("ironhaul-bench-items-" + std::to_string(getpid()))).string());
    content::Register();
    game::ApplyPhysicsRules();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {400.0f, 1.0f, 400.0f};
    box->center = {0.0f, -0.5f, 0.0f};
    engine::GameObject* p = content::SpawnPlayer(engine::Vector3(0.0f), 0.0f, game::ControllerConfig{}, game::EntityConfig{});
    auto* cam = p->transform()->Find("cam")->gameObject()->GetComponent<engine::Camera>();
    content::ItemsHud hud = content::BuildItemsHud(cam, true, content::RegisteredConfigs().grabber, content::RegisteredConfigs().inventory);
    grabber = hud.grabber;
    inventory = hud.inventory;
    const engine::Template* crate = &engine::Templates::Find("Crate");
    // One at eye height straight ahead (on a stand), the rest on the ground around.
    engine::GameObject* stand = engine::GameObject::Create("Stand");
    stand->transform()->SetPosition({0.0f, 0.75f, 2.0f});
    stand->AddComponent<engine::BoxCollider>()->size = {0.5f, 1.5f, 0.5f};
    engine::Instantiate(*crate, {0.0f, 1.8f, 2.0f}, engine::Quaternion(1, 0, 0, 0));
    for (int i = 1; i < items; ++i)
      engine::Instantiate(*crate, {float(i % 23) * 1.5f - 17.0f, 0.3f, float(i / 23) * 1.5f + 4.0f}, engine::Quaternion(1, 0, 0, 0));
    for (int i = 0; i < 120; ++i) engine->Step(0.02);  // settle
  }
  ~World() {
    engine.reset();
    engine::KeyValueStore::Close();
  }
};

void BM_GrabberFrameStep(benchmark::State& state) {
  World w(int(state.range(0)));
  for (auto _ : state) w.grabber->FrameStep();
  state.counters["hovered"] = w.grabber->currentHoverItem ? 1 : 0;
}
BENCHMARK(BM_GrabberFrameStep)->Arg(8)->Arg(512);

void BM_InventoryUpdate(benchmark::State& state) {
  World w(int(state.range(0)));
  for (auto _ : state) w.inventory->Update();
}
BENCHMARK(BM_InventoryUpdate)->Arg(8)->Arg(512);

void BM_ItemsDump(benchmark::State& state) {
  World w(int(state.range(0)));
  for (auto _ : state) {
    nlohmann::json root;
    engine::StateDump::Fill(root);
    benchmark::DoNotOptimize(root["items"].size());
  }
}
BENCHMARK(BM_ItemsDump)->Arg(8)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
