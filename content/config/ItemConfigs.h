#pragma once
// Reading the authored values of the grabber, the inventory and the bag:
// content/config/grabber.json, inventory.json and bag.json. Same rules as Configs.h.
#include "engine/core/Config.h"
#include "game/items/BagConfig.h"
#include "game/player/GrabberConfig.h"
#include "game/player/InventoryConfig.h"

namespace content {

game::GrabberConfig ReadGrabberConfig(engine::ConfigReader& r);
game::InventoryConfig ReadInventoryConfig(engine::ConfigReader& r);
game::BagConfig ReadBagConfig(engine::ConfigReader& r);

game::GrabberConfig LoadGrabberConfig();
game::InventoryConfig LoadInventoryConfig();
game::BagConfig LoadBagConfig();

}  // namespace content
