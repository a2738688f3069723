// "WeaponYard": a fenced yard to try the weapons in. A long table by the start holds every gun,
// melee weapon and molotov (and the ammunition boxes, where their templates exist), barbed
// wire and an auto turret stand beside it, and a zombie waits in a pen down the yard, far
// enough to stand idle by day. The day and night cycle runs as in the main run.
#include "content/Content.h"
#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "content/scenes/ItemsHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/Shapes.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameLayers.h"

namespace content {
using engine::GameObject;
using engine::Templates;

namespace {

GameObject* Solid(const char* name, const Vector3& at, const Vector3& size, const Color& c, game::Layer layer) {
  GameObject* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->transform()->SetPosition(at);
  g->AddComponent<engine::BoxCollider>()->size = size;
  g->AddComponent<engine::MeshRenderer>(MeshBuilder::Box(size, c), SharedLit());
  return g;
}

GameObject* Place(const char* name, const Vector3& at, const Vector3& euler = Vector3(0.0f)) {
  if (!Templates::Has(name)) return nullptr;
  return engine::Instantiate(Templates::Find(name), at, engine::EulerToQuaternion(euler));
}

}  // namespace

void RegisterWeaponYardScene(const Configs& configs) {
  engine::SceneManager::RegisterScene(kWeaponYardScene, [&configs] {
    game::ControllerConfig controllerConfig = configs.controller;
    if (touchModeForced()) controllerConfig.isPC = false;
    game::ApplyPhysicsRules();
    if (!game::AudioManager::Instance) CreateAudioManager(configs.audio);
    engine::Instantiate(Templates::Find("WorldTime"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));

    Solid("Yard", {0.0f, -0.5f, 20.0f}, {60.0f, 1.0f, 80.0f}, Rgb(150, 128, 92), game::Layer::Ground);
    // The fence round the yard and the pen: posts and rails of plain wood.
    const Color wood = Rgb(112, 80, 50);
    Solid("Fence West", {-12.0f, 0.6f, 20.0f}, {0.2f, 1.2f, 60.0f}, wood, game::Layer::Ground);
    Solid("Fence East", {12.0f, 0.6f, 20.0f}, {0.2f, 1.2f, 60.0f}, wood, game::Layer::Ground);
    Solid("Fence South", {0.0f, 0.6f, -10.0f}, {24.0f, 1.2f, 0.2f}, wood, game::Layer::Ground);
    Solid("Fence North", {0.0f, 0.6f, 50.0f}, {24.0f, 1.2f, 0.2f}, wood, game::Layer::Ground);
    Solid("Pen Front", {0.0f, 0.5f, 28.0f}, {4.0f, 1.0f, 0.2f}, wood, game::Layer::Ground);
    Solid("Pen Back", {0.0f, 0.5f, 32.0f}, {4.0f, 1.0f, 0.2f}, wood, game::Layer::Ground);
    Solid("Pen Left", {-2.0f, 0.5f, 30.0f}, {0.2f, 1.0f, 4.0f}, wood, game::Layer::Ground);
    Solid("Pen Right", {2.0f, 0.5f, 30.0f}, {0.2f, 1.0f, 4.0f}, wood, game::Layer::Ground);
    // A wall to throw a molotov against.
    Solid("Brick Wall", {-7.0f, 1.25f, 8.0f}, {4.0f, 2.5f, 0.4f}, Rgb(150, 74, 56), game::Layer::Ground);

    // The weapons table, right of the start, its top at 0.8 m, everything on it within reach.
    Solid("Weapons Table", {1.5f, 0.4f, 1.2f}, {1.0f, 0.8f, 3.2f}, Rgb(128, 92, 58), game::Layer::Ground);
    Place("Molotov", {1.25f, 0.82f, -0.15f});
    Place("Molotov", {1.4f, 0.82f, 0.05f});
    Place("Revolver", {1.3f, 0.86f, 0.5f}, {0, -90, 0});
    Place("Revolver Bullets", {1.6f, 0.9f, 0.8f});
    Place("Shotgun", {1.35f, 0.86f, 1.2f}, {0, -80, 0});
    Place("Shotgun Bullets", {1.6f, 0.9f, 1.6f});
    Place("Riffle", {1.35f, 0.86f, 2.0f}, {0, -100, 0});
    Place("Riffle Bullets", {1.6f, 0.9f, 2.4f});
    // The melee weapons lie on a low bench to the left.
    Solid("Tool Bench", {-1.1f, 0.25f, 1.6f}, {0.9f, 0.5f, 2.2f}, Rgb(128, 92, 58), game::Layer::Ground);
    Place("Shovel", {-1.0f, 0.56f, 0.9f}, {90, 0, 90});
    Place("Pickaxe", {-1.0f, 0.58f, 1.6f}, {90, 0, 90});
    Place("Axe", {-1.0f, 0.56f, 2.3f}, {90, 0, 90});
    Place("Barbed Wire", {-2.5f, 0.0f, 12.0f});
    Place("Auto Turret", {-4.0f, 0.0f, 3.0f});

    GameObject* player = SpawnPlayer(Vector3(0.0f, 0.05f, 0.0f), 0.0f, controllerConfig, configs.entity);
    engine::Transform* eye = player->transform()->Find("cam");
    BuildItemsHud(eye ? eye->gameObject()->GetComponent<engine::Camera>() : nullptr, controllerConfig.isPC,
                  configs.grabber, configs.inventory);

    Place("Zombie", {0.0f, 0.0f, 30.0f}, {0, 180, 0});
  });
}

}  // namespace content
