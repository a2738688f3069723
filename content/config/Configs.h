#pragma once
// Every authored file of content/config, read and checked once at start-up into one bundle
// that the scene and template builders are handed. Each file is one record with a field
// table beside its struct (engine/core/FieldTable.h): unknown keys, missing required keys,
// wrong types, values out of range or not finite stop the game before its first frame
// with an engine::ConfigError naming the file, the key, the value and what is allowed.
#include <string>

#include "content/audio/AudioSettings.h"
#include "content/config/LineContent.h"
#include "content/config/LobbyConfigs.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemySpawnerConfig.h"
#include "game/items/BagConfig.h"
#include "game/items/GunConfig.h"
#include "game/items/HealConfig.h"
#include "game/items/ShopConfig.h"
#include "game/items/TurretConfig.h"
#include "game/items/WeaponConfig.h"
#include "game/player/ControllerConfig.h"
#include "game/player/EntityConfig.h"
#include "game/player/GrabberConfig.h"
#include "game/player/InventoryConfig.h"
#include "game/player/PlayerConfig.h"
#include "game/services/ServicesConfig.h"
#include "game/train/EndZoneConfig.h"
#include "game/train/TrainConfig.h"
#include "game/world/WorldGeneratorConfig.h"
#include "game/world/WorldTimeConfig.h"

namespace content {

struct Configs {
  AudioSettings audio;                   // audio.json
  game::BagConfig bag;                   // bag.json
  LineContentConfig line;                // buildings.json
  game::ControllerConfig controller;     // controller.json
  game::EnemyConfig enemies;             // enemies.json
  game::EndZoneConfig endZone;           // endzone.json
  game::EntityConfig entity;             // entity.json
  game::GrabberConfig grabber;           // grabber.json
  game::GunConfig guns;                  // guns.json
  game::HealConfig heal;                 // heal.json
  game::InventoryConfig inventory;       // inventory.json
  LobbyConfig lobby;                     // lobby.json
  game::PlayerConfig player;             // player.json
  game::ServicesConfig services;         // services.json
  game::EnemySpawnerConfig spawner;      // spawner.json
  game::ShopConfig shop;                 // shop.json
  game::TrainConfig train;               // train.json
  game::TurretConfig turret;             // turret.json
  game::WeaponConfig weapons;            // weapons.json
  game::WorldGeneratorConfig world;      // world.json
  game::WorldTimeConfig worldTime;       // worldtime.json
};

// The folder of the authored files: $IRONHAUL_CONFIG_DIR when set, else the source tree's.
std::string ConfigDir();

// Reads every file of `dir`; the first fault throws engine::ConfigError.
Configs LoadConfigs(const std::string& dir = ConfigDir());
// Reads the text of one file into its record of `out`; `name` ("train.json") picks the
// record and `path` names the file in messages. Throws engine::ConfigError, also for a
// name that is no config file. (LoadConfigs reads every file through it; so can a fuzzer.)
void ReadConfigText(const std::string& name, const std::string& text, Configs& out, const std::string& path);

// The README's tables of every file and nested record, generated from the field tables.
std::string ConfigTablesMarkdown();

// Set by the command line's --touch: the run uses the touch controls even on a desktop,
// whatever controller.json's isPC says.
void ForceTouchMode(bool touch);
bool touchModeForced();

}  // namespace content
