// The weapons' cost, side by side in one run:
//   BM_FrameWithFires/N  one whole frame of a headless scene with the player, his tools and a
//                        zombie, with N molotov fires burning (0, 1, 4): what the flames,
//                        smoke, embers, light and trigger checks add per fire
//   BM_RevolverShot      one shot of a revolver in the hand at a target 6 m off (the ray, the
//                        tracer and the hit effect spawned), then the frame that follows,
//                        against BM_FrameWithFires/0 for the frame alone
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/scenes/ItemsHud.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameLayers.h"
#include "game/items/Gun.h"
#include "game/items/MolotovArea.h"
#include "game/items/Revolver.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Controller.h"
#include "game/player/Inventory.h"
#include "game/world/WorldTime.h"

namespace {


struct Yard {
  std::unique_ptr<engine::Engine> engine;
  game::Gun* gun = nullptr;

  explicit Yard(int fires) {
    engine::Log::SetEcho(false);
    engine = bench::MakeEngine();
    engine::KeyValueStore::Open((std::filesystem::temp_directory_path() / ("ironhaul-bench-weapons-" + std::to_string(getpid()))).string());
    content::Register();
    game::ApplyPhysicsRules();
    game::WorldTime::isNight = false;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(game::Layer::Ground);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->size = {400.0f, 1.0f, 400.0f};
    box->center = {0.0f, -0.5f, 0.0f};
    engine::GameObject* p = content::SpawnPlayer(engine::Vector3(0.0f), 0.0f, game::ControllerConfig{}, game::EntityConfig{});
    auto* cam = p->transform()->Find("cam")->gameObject()->GetComponent<engine::Camera>();
    content::BuildItemsHud(cam, true, content::RegisteredConfigs().grabber, content::RegisteredConfigs().inventory);
    // A target wall 6 m ahead, and a zombie far enough to stand idle by day.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(game::Layer::Ground);
    wall->transform()->SetPosition({0.0f, 1.5f, 6.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 3.0f, 0.2f};
    engine::Instantiate(engine::Templates::Find("Zombie"), {40.0f, 0.0f, 40.0f}, engine::Quaternion(1, 0, 0, 0));
    // Fires that never die down while measured.
    for (int i = 0; i < fires; ++i) {
      engine->BeginConstruction();
      engine::GameObject* f = engine::GameObject::Create("Fire");
      engine::Templates::Find("Fire Area").build(*f);
      f->transform()->SetPosition({-10.0f + 5.0f * float(i), 0.05f, 12.0f});
      f->GetComponent<game::MolotovArea>()->config.molotovData.fireDuration = 1e6f;
      engine->EndConstruction();
    }
    // A revolver whose magazine never runs dry (filled with its capacity on first activation),
    // with the templates' tracer and hit effect.
    engine->BeginConstruction();
    engine::GameObject* g = engine::GameObject::Create("Bench Revolver");
    g->SetLayer(game::Layer::Item);
    g->transform()->SetPosition({30.0f, 0.5f, 0.0f});
    auto* gunBox = g->AddComponent<engine::BoxCollider>();
    gunBox->size = {0.1f, 0.1f, 0.3f};
    g->AddComponent<engine::RigidBody>()->mass = 1.0f;
    auto* revolver = g->AddComponent<game::Revolver>();
    revolver->col.emplace_back(gunBox);
    revolver->config = content::RegisteredConfigs().guns;
    revolver->config.revolver.shootDelay = 0.0f;
    revolver->config.revolver.magazineCapacity = 1 << 30;
    revolver->itemType = game::Item::ItemType::Revolver;
    revolver->bulletViewTemplate = &engine::Templates::Find("Bullet View");
    revolver->_hitParticle = &engine::Templates::Find("Bullet Hit");
    engine->EndConstruction();
    gun = revolver;
    for (int i = 0; i < 60; ++i) engine->Step(1.0 / 60.0);
    game::Inventory::instance->TryPutItemToInventory(gun);
    engine->Step(1.0 / 60.0);
    if (!game::Inventory::instance->slots.back()->selected()) game::Inventory::instance->slots.back()->Select();
    for (int i = 0; i < 60; ++i) engine->Step(1.0 / 60.0);
  }
};

void BM_FrameWithFires(benchmark::State& state) {
  Yard yard(static_cast<int>(state.range(0)));
  for (auto _ : state) yard.engine->Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithFires)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_RevolverShot(benchmark::State& state) {
  Yard yard(0);
  for (auto _ : state) {
    yard.gun->OnUse();
    yard.engine->Step(1.0 / 60.0);
  }
  // Every iteration fired (the magazine never runs dry).
  state.counters["shotsPerIteration"] = double(yard.gun->shotsFired()) / double(state.iterations());
}
BENCHMARK(BM_RevolverShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
