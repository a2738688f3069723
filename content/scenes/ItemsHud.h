#pragma once
// The player's item tools (made by game::CreatePlayerTools) and their interface: a canvas
// with the interact, pin, hand, bag and reload buttons, the slot bar, the item name and tags
// labels, the bullets label, the bandage bar and the full-inventory warning. Buttons answer taps in
// touch mode; on a desktop they also show their key.
#include "engine/render/Camera.h"
#include "game/items/BagConfig.h"
#include "game/player/Grabber.h"
#include "game/player/GrabberConfig.h"
#include "game/player/Inventory.h"
#include "game/player/InventoryConfig.h"

namespace content {

struct ItemsHud {
  game::Grabber* grabber = nullptr;
  game::Inventory* inventory = nullptr;
  engine::GameObject* canvas = nullptr;
};

// Builds it all for `camera` (the player's camera). `desktop` adds the key hints.
ItemsHud BuildItemsHud(engine::Camera* camera, bool desktop, const game::GrabberConfig& grabberConfig,
                       const game::InventoryConfig& inventoryConfig);

// A few items by the start line and one coal on the tender's footplate, behind the cab.
void PlaceStartItems(engine::GameObject* train);

}  // namespace content
