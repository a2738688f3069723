#pragma once
// Reading the player's authored values: content/config/controller.json (ControllerConfig)
// and entity.json (EntityConfig). Same rules as Configs.h: unknown keys, wrong types,
// unknown key or layer names and impossible values stop the game with the file and key.
#include "engine/core/Config.h"
#include "game/player/ControllerConfig.h"
#include "game/player/EntityConfig.h"

namespace content {

game::ControllerConfig ReadControllerConfig(engine::ConfigReader& r);
game::EntityConfig ReadEntityConfig(engine::ConfigReader& r);

// controller.json and entity.json in ConfigDir(). The touch switch (--touch) wins over the
// authored isPC.
game::ControllerConfig LoadControllerConfig();
game::EntityConfig LoadEntityConfig();

// Set by the command line's --touch: the run uses the touch controls even on a desktop.
void ForceTouchMode(bool touch);
bool touchModeForced();

}  // namespace content
