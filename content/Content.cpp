/*
 * Hands the authored configuration to the template, scene, command and dump registrations, once
 * per process. Register() loads the files and passes them to Register(configs), which copies them
 * into one static bundle and registers from that copy. RegisteredConfigs() returns the same
 * bundle, so before registration it gives default-built values.
 */
#include "content/Content.h"

#include <nlohmann/json.hpp>

#include "content/config/Configs.h"
#include "content/player/VitalsHud.h"
#include "content/scenes/EndZoneHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/BuildingTemplates.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/ItemTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/PropTemplates.h"
#include "content/templates/TradeTemplates.h"
#include "content/templates/TrainTemplate.h"
#include "content/templates/WeaponTemplates.h"
#include "content/templates/WorldTemplates.h"
#include "content/world/DayNightContent.h"
#include "game/items/WeaponsDump.h"
#include "game/player/Controller.h"
#include "engine/core/KeyValueStore.h"
#include "game/core/GameLayers.h"
#include "engine/core/StateDump.h"

namespace content {
namespace {
Configs& Bundle() {
  static Configs configs;
  return configs;
}
bool g_registered = false;
}  // namespace

const Configs& RegisteredConfigs() { return Bundle(); }

void Register() {
  // Testing the flag first spares a later call from reading the files again. If LoadConfigs
  // throws, the flag is still false and a later call can retry.
  if (!g_registered) Register(LoadConfigs());
}

void Register(const Configs& configs) {
  if (g_registered) return;
  g_registered = true;
  // The registrations below are handed parts of this static copy, not of the argument, which may
  // be a temporary such as the result of LoadConfigs().
  Bundle() = configs;
  const Configs& c = Bundle();
  // The game's layer names (LoadConfigs sets them too: authored files name layers).
  game::RegisterLayers();
  RegisterWorldTemplates();
  RegisterPropTemplates();
  RegisterBuildingTemplates();
  RegisterTrainTemplate();
  RegisterItemTemplates(c.bag);
  RegisterWeaponTemplates(c);
  game::RegisterWeaponsDump();
  RegisterTradeTemplates(c.shop, c.heal);
  RegisterPlayerTemplate();
  RegisterEnemyTemplates(c.enemies);
  RegisterGuardTemplate(c.line.guards);
  RegisterStartupScene(c);
  RegisterVitalsCommands();
  RegisterEndZoneCommands();
  game::Controller::RegisterScriptCommands();
  RegisterShowcaseScene();
  RegisterMainScene(c);
  RegisterLobbyScene(c);
  RegisterArenaScene(c);
  RegisterWeaponYardScene(c);
  engine::StateDump::Register("store", [](nlohmann::json& j) {
    // An empty store dumps as {} instead of null.
    j = nlohmann::json::object();
    for (const auto& [key, value] : engine::KeyValueStore::All()) j[key] = value;
  });
  RegisterDayNightContent(c.worldTime);
}
}  // namespace content
