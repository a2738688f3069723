#include "content/Content.h"

#include "content/config/Configs.h"
#include "content/config/ItemConfigs.h"
#include "content/config/LobbyConfigs.h"
#include "content/player/VitalsHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/ItemTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/TrainTemplate.h"
#include "content/templates/WorldTemplates.h"
#include "content/world/DayNightContent.h"
#include "game/player/Controller.h"
#include "engine/core/KeyValueStore.h"
#include "game/core/GameLayers.h"
#include "engine/core/StateDump.h"

namespace content {
void Register() {
  static bool done = false;
  if (done) return;
  // The game's layer names first: authored files name layers.
  game::RegisterLayers();
  // The authored values are checked up front too, so a bad file fails at start-up and not
  // minutes later when the main run is first loaded.
  LoadTrainConfig();
  LoadEndZoneConfig();
  LoadWorldGeneratorConfig();
  LoadGrabberConfig();
  LoadInventoryConfig();
  LoadBagConfig();
  LoadLobbyConfig();
  done = true;
  RegisterWorldTemplates();
  RegisterTrainTemplate();
  RegisterItemTemplates();
  RegisterPlayerTemplate();
  RegisterStartupScene();
  RegisterVitalsCommands();
  game::Controller::RegisterScriptCommands();
  RegisterShowcaseScene();
  RegisterMainScene();
  RegisterLobbyScene();
  engine::StateDump::Register("store", [](nlohmann::json& j) {
    j = nlohmann::json::object();
    for (const auto& [key, value] : engine::KeyValueStore::All()) j[key] = value;
  });
  RegisterDayNightContent();
}
}  // namespace content
