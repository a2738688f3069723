#pragma once
// The item templates of the first playable slice, each a physical item on layer Item with
// its body, collider, outline highlight and low-poly mesh:
//   "Coal"        fuel (a quarter of the tank), never carried in the inventory
//   "Gold Bar"    sellable valuables, stacking in one slot
//   "Metal Sheet" a plain grab item held in a fixed pose (armour for the train)
//   "Lamp", "Torch"  lights with a point light, carried in the inventory
//   "Crate"       a plain grab item
//   "Cash Bundle" a generic stackable inventory item
// and the inventory's own: "Bag" (the bag with its count label) and "Inventory Slot".
#include <vector>

#include "game/items/BagConfig.h"

namespace content {

// The bag is made with `bagConfig`.
void RegisterItemTemplates(const game::BagConfig& bagConfig);
// The names of the item templates above, in the order their pictures are looked up (the
// bag first).
const std::vector<const char*>& ItemTemplateNames();

}  // namespace content
