#pragma once
// Reading the authored values of content/config/*.json into the game's records. Every
// reader rejects unknown keys, wrong types and impossible values with an
// engine::ConfigError naming the file and the key; scenes read them as they are built, so a
// bad file stops the game loudly instead of running with half-read values.
#include <string>

#include "engine/core/Config.h"
#include "game/train/EndZoneConfig.h"
#include "game/train/TrainConfig.h"
#include "game/world/WorldGeneratorConfig.h"

namespace content {

// The folder of the authored files: $IRONHAUL_CONFIG_DIR when set, else the source tree's.
std::string ConfigDir();

game::TrainConfig ReadTrainConfig(engine::ConfigReader& r);
game::EndZoneConfig ReadEndZoneConfig(engine::ConfigReader& r);
game::WorldGeneratorConfig ReadWorldGeneratorConfig(engine::ConfigReader& r);

// train.json, endzone.json, world.json in ConfigDir().
game::TrainConfig LoadTrainConfig();
game::EndZoneConfig LoadEndZoneConfig();
game::WorldGeneratorConfig LoadWorldGeneratorConfig();

}  // namespace content
