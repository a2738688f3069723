/*
 * Finds the slot picture for an item type by scanning the table in order.
 */
#include "game/player/InventoryImageHolder.h"

namespace game {

engine::ui::SpriteRef InventoryImageHolder::Find(Item::ItemType type) const {
  for (const InventoryImageData& d : InventoryImageDatas)
    if (d.ItemType == type) return d.Sprite;
  return nullptr;
}

}  // namespace game
