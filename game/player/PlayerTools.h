#pragma once
// The player's item tools: one "Player Tools" object with the grabber and the inventory,
// both working through the player's camera, and the hand anchor under that camera. The
// interface that drives them (buttons, labels, icons, the slot bar) is authored by content,
// which hooks it into the tools before they wake.
#include "engine/render/Camera.h"
#include "game/player/Grabber.h"
#include "game/player/GrabberConfig.h"
#include "game/player/Inventory.h"
#include "game/player/InventoryConfig.h"
#include "game/player/InventoryImageHolder.h"

namespace game {

struct PlayerTools {
  Grabber* grabber = nullptr;
  Inventory* inventory = nullptr;
  InventoryImageHolder* images = nullptr;  // the slot icons, filled by content
};

// Creates the tools for `camera` (nullptr: the hand anchor at the world's origin). Call
// inside Engine::BeginConstruction/EndConstruction: the tools hook their buttons on enable.
// The inventory's slot and bag templates must be registered ("Inventory Slot", "Bag").
PlayerTools CreatePlayerTools(engine::Camera* camera, const GrabberConfig& grabberConfig,
                              const InventoryConfig& inventoryConfig);

}  // namespace game
