#include <cmath>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/scenes/EndZoneHud.h"
#include "content/scenes/ItemsHud.h"
#include "content/scenes/PauseHud.h"
#include "content/scenes/TutorialHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/EnemyTemplates.h"
#include "content/ui/ScreenAdaptation.h"
#include "content/templates/PlayerTemplate.h"
#include "content/world/Birds.h"
#include "content/world/Clearance.h"
#include "content/world/Ground.h"
#include "content/world/RegionFog.h"
#include "content/world/Regions.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameLayers.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "content/player/VitalsHud.h"
#include "game/train/Train.h"
#include "engine/physics/Physics.h"
#include "game/world/EventBuildingsData.h"
#include "game/world/WorldGenerator.h"
#include "engine/core/Log.h"

namespace content {
using engine::GameObject;
using engine::Templates;
using engine::Color;
using engine::Vector3;

namespace {
// Where the player stands at the start of a run, in the train's frame.
const Vector3 kPlayerStart(3.6f, 0.05f, -4.7f);

// The templates of these names; a name nothing carries is left out with a warning (the
// weapons, trade and enemies of other builds may be missing from this one).
std::vector<const engine::Template*> Resolve(const std::vector<std::string>& names, const char* what) {
  std::vector<const engine::Template*> out;
  for (const std::string& name : names) {
    if (Templates::Has(name)) out.push_back(&Templates::Find(name));
    else engine::Log::Warning(std::string("buildings.json: ") + what + ": no template named '" + name + "'; it is left out");
  }
  return out;
}

// The props, buildings, loot and event buildings of buildings.json into the generator.
void FillLine(game::WorldGenerator& world, const LineContentConfig& line) {
  world.propsContainerTemplate = &Templates::Find("Props Container");
  world.smallPropTemplates = Resolve(line.smallProps, "smallProps");
  world.bigPropTemplates = Resolve(line.bigProps, "bigProps");
  world.buildingTemplates = Resolve(line.buildings, "buildings");
  world.enemyTemplates = Resolve(line.scatteredEnemies, "scatteredEnemies");
  if (!line.buildingEnemy.empty()) {
    const auto enemy = Resolve({line.buildingEnemy}, "buildingEnemy");
    world.buildingEnemyTemplate = enemy.empty() ? nullptr : enemy.front();
  }
  for (const LootEntry& loot : line.items)
    for (const engine::Template* t : Resolve({loot.name}, "items"))
      world.itemTemplates.insert(world.itemTemplates.end(), size_t(loot.weight), t);
  for (const EventBuildingEntry& entry : line.eventBuildings) {
    auto* data = world.gameObject()->AddComponent<game::EventBuildingsData>();
    data->distanceMeter = entry.distanceMeter;
    data->x = entry.x;
    data->chancePercent = entry.chancePercent;
    data->templates = Resolve(entry.templates, "eventBuildings");
    world.eventBuildings.emplace_back(data);
  }
}
}  // namespace

void RegisterMainScene(const Configs& configs) {
  engine::SceneManager::RegisterScene("SampleScene", [&configs] {
    game::ControllerConfig controllerConfig = configs.controller;
    if (touchModeForced()) controllerConfig.isPC = false;
    game::ApplyPhysicsRules();
    AddScreenManager();

    // The day and night cycle owns the sky, the sun, fog and ambient light; the player's
    // own camera draws the run.
    engine::Instantiate(Templates::Find("WorldTime"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));

    GameObject* trainObject = engine::Instantiate(Templates::Find("Train"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    auto* train = trainObject->GetComponent<game::Train>();
    train->config = configs.train;
    train->endZoneConfig = configs.endZone;
    // The player starts on the ground beside the cab's right-hand doorway, looking along the line.
    GameObject* player = SpawnPlayer(trainObject->transform()->TransformPoint(kPlayerStart), 0.0f,
                                     controllerConfig, configs.entity);
    auto* playerBehaviour = player->GetComponent<game::Player>();
    // The grabber, the inventory and their interface work through the player's camera.
    engine::Transform* eye = player->transform()->Find("cam");
    auto* eyeCamera = eye ? eye->gameObject()->GetComponent<engine::Camera>() : nullptr;
    BuildItemsHud(eyeCamera, controllerConfig.isPC, configs.grabber, configs.inventory);
    // The world is placed out to generateDistance: by then what stands there has melted
    // into the sky, so nothing is seen to appear (a little short of it, for the eye's
    // height and its place in the cab).
    if (eyeCamera) {
      eyeCamera->fadeEnd = 0.97f * configs.world.generateDistance;
      eyeCamera->fadeStart = 0.5f * configs.world.generateDistance;
    }
    PlaceStartItems(trainObject);
    // The first run's guided errand: sell gold, buy coal, fire the engine.
    BuildTutorial(trainObject);

    // The line's own seed: which ground, trackside and trees each segment gets.
    SetLineSeed(uint32_t(engine::Random::Range(0, 0x7fffffff)));
    // Every ground the line will show, made while the scene loads rather than mid-run; its
    // trees and fences keep out of where buildings may stand.
    SetLineClearance(ClearanceFor(configs.world, configs.line));
    const game::WorldGeneratorConfig& line = configs.world;
    for (const auto& mesh : PrepareGroundShapes(-line.groundBounds, line.endZonePosition + line.generateDistance + line.groundBounds,
                                                 line.groundBounds, line.saveZoneBounds, LineSeed()))
      engine::Physics::PrepareMesh(mesh);
    GameObject* worldObject = GameObject::Create("World Generator");
    auto* world = worldObject->AddComponent<game::WorldGenerator>();
    world->config = configs.world;
    world->player = playerBehaviour;
    world->groundTemplate = &Templates::Find("Ground");
    world->railsTemplate = &Templates::Find("Rails");
    world->saveZoneTemplate = &Templates::Find("Save Zone");
    world->endZoneTemplate = &Templates::Find("End Zone");
    // What stands along the line stands on the ground the segments will show there.
    world->groundHeight = [span = line.saveZoneBounds, length = line.groundBounds](float x, float z) {
      const float centre = std::round(z / length) * length;
      return GroundHeight(GroundKindAt(centre, span, LineSeed()), x, z - centre);
    };
    FillLine(*world, configs.line);
    // Props placed in a building or on a fence are put away.
    worldObject->AddComponent<SceneryClearance>()->world = world;

    engine::Instantiate(Templates::Find("World Bounds"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));

    // The night spawner, its enemy templates in EnemyType order.
    auto* spawner = GameObject::Create("Enemy Spawner")->AddComponent<game::EnemySpawner>();
    spawner->config = configs.spawner;
    for (const char* name : EnemyTemplateNames()) spawner->enemyTemplates.push_back(&Templates::Find(name));
    // Each region tints the fog its own way.
    GameObject::Create("Region Fog")->AddComponent<RegionFog>();
    // Birds wheeling over the country.
    GameObject::Create("Birds")->AddComponent<Birds>();

    // The player's vitals and their part of the HUD.
    if (auto* p = engine::FindObjectOfType<game::Player>(true)) {
      ConfigurePlayerVitals(*p, configs);
      BuildVitalsHud(*p);
    }
    // The countdown label and the end panel, before the end zone can look them up.
    BuildEndZoneHud();
    // Escape, a game controller's Start or the on-screen button (touch mode) pause the run.
    BuildPauseHud(controllerConfig.isPC);
  });
}

}  // namespace content
