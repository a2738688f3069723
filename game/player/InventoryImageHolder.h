#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/items/Item.h"

namespace game {

// The table from item type to slot picture. Lookups take the first entry of the type.
// Hooks: none. Filled by content (procedural icons, one per item type).
class InventoryImageHolder : public engine::Behaviour {
 public:
  struct InventoryImageData {
    engine::ui::SpriteRef Sprite;
    Item::ItemType ItemType = Item::ItemType::GrabItem;
  };
  std::vector<InventoryImageData> InventoryImageDatas;

  // The first entry's picture for the type, or none.
  engine::ui::SpriteRef Find(Item::ItemType type) const;
};

}  // namespace game
