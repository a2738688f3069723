#pragma once
// The templates of money and trade:
//   "Money"           cash spawned by a sale (itemName "Money"), collected where it lies
//   "Cash"            cash found in buildings, collected where it lies
//   "Bonds"           bonds found in buildings, collected where they lie (stored at once)
//   "Revolver Bullets", "Shotgun Bullets", "Riffle Bullets"  ammunition boxes
//   "Bandage", "Snake Oil"  heal items, used from the hand
//   "Tutorial Gold Bar"  the tutorial's gold bar (a gold bar that also moves the tutorial on)
//   "Shop"            a shop building: a counter with the fifteen displays, each with its
//                     name and price, its front (the customer's side) toward local -x
//   "Sell Zone"       a bin that buys goods, its money tray beside it (front toward -x)
//   "Enemy Sell Zone" a cart that pays bounties for enemy remains only
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/items/HealConfig.h"
#include "game/items/ShopConfig.h"
#include "game/items/ShopItem.h"

namespace content {

void RegisterTradeTemplates(const game::ShopConfig& shopConfig, const game::HealConfig& healConfig);

// The displays of "Shop" in the shop's order: the display's object name and the template
// it sells.
struct ShopDisplayEntry {
  const char* display;
  const char* itemTemplate;
};
const ShopDisplayEntry (&ShopDisplays())[15];

// Makes `display` a shop display selling `sold` (none: nothing can be bought) under
// `itemName`: a trigger box the aim ray finds and nothing bumps into, the hover outline and
// the ShopItem, whose labels and price the caller sets.
game::ShopItem* AddShopDisplay(engine::GameObject& display, const engine::Vector3& boxCenter, const engine::Vector3& boxSize,
                               std::string itemName, const engine::Template* sold);

}  // namespace content
