#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/config/PlayerConfigs.h"
#include "content/scenes/ItemsHud.h"
#include "content/scenes/PauseHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PlayerTemplate.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameLayers.h"
#include "game/player/Player.h"
#include "content/player/VitalsHud.h"
#include "game/train/Train.h"
#include "game/world/WorldGenerator.h"

namespace content {
using engine::GameObject;
using engine::Templates;
using engine::Color;
using engine::Vector3;

namespace {
// Where the player stands at the start of a run, in the train's frame.
const Vector3 kPlayerStart(3.6f, 0.05f, -4.7f);
}  // namespace

void RegisterMainScene() {
  engine::SceneManager::RegisterScene("SampleScene", [] {
    // Read first: a bad file stops the build before anything is half made.
    const game::TrainConfig trainConfig = LoadTrainConfig();
    const game::EndZoneConfig endZoneConfig = LoadEndZoneConfig();
    const game::WorldGeneratorConfig worldConfig = LoadWorldGeneratorConfig();
    const game::ControllerConfig controllerConfig = LoadControllerConfig();
    const game::EntityConfig entityConfig = LoadEntityConfig();
    game::ApplyPhysicsRules();

    // The day and night cycle owns the sky, the sun, fog and ambient light; the player's
    // own camera draws the run.
    engine::Instantiate(Templates::Find("WorldTime"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));

    GameObject* trainObject = engine::Instantiate(Templates::Find("Train"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    auto* train = trainObject->GetComponent<game::Train>();
    train->config = trainConfig;
    train->endZoneConfig = endZoneConfig;
    // The player starts on the ground beside the cab's right-hand doorway, looking along the line.
    GameObject* player = SpawnPlayer(trainObject->transform()->TransformPoint(kPlayerStart), 0.0f,
                                     controllerConfig, entityConfig);
    auto* playerBehaviour = player->GetComponent<game::Player>();
    // The grabber, the inventory and their interface work through the player's camera.
    engine::Transform* eye = player->transform()->Find("cam");
    BuildItemsHud(eye ? eye->gameObject()->GetComponent<engine::Camera>() : nullptr, controllerConfig.isPC);
    PlaceStartItems(trainObject);

    GameObject* worldObject = GameObject::Create("World Generator");
    auto* world = worldObject->AddComponent<game::WorldGenerator>();
    world->config = worldConfig;
    world->player = playerBehaviour;
    world->groundTemplate = &Templates::Find("Ground");
    world->railsTemplate = &Templates::Find("Rails");
    world->saveZoneTemplate = &Templates::Find("Save Zone");
    world->endZoneTemplate = &Templates::Find("End Zone");

    engine::Instantiate(Templates::Find("World Bounds"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));

    // The player's vitals and their part of the HUD.
    if (auto* p = engine::FindObjectOfType<game::Player>(true)) {
      ConfigurePlayerVitals(*p);
      BuildVitalsHud(*p);
    }
    // Escape, a game controller's Start or the on-screen button (touch mode) pause the run.
    BuildPauseHud(controllerConfig.isPC);
  });
}

}  // namespace content
