#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/items/Item.h"

namespace game {

// One cell of the inventory bar: the picture of its item type, a count for stackable
// types, the items of that type (oldest first), and the one shown in hand while selected.
// Hooks: OnEnable / OnDisable (follow Controller::onUpdateComplete to keep the hand item at
// the hand anchor after the player moved). Reads InventoryConfig through Inventory::instance.
class InventorySlot : public engine::Behaviour {
 public:
  // --- authored on the slot template ---
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Image> itemImage;
  engine::Ref<engine::ui::Label> countText;

  Item::ItemType itemType() const { return _itemType; }
  bool multiple() const { return _multiple; }
  std::vector<engine::Ref<Item>> items;
  bool selected() const { return _selected; }
  engine::Ref<Item> handItem;

  // Called once by the inventory when it creates the slot.
  void Initialize(Item* item, engine::ui::SpriteRef sprite);
  void OnChangeCount();
  // Selecting the selected slot again empties the hand (the slot stays current).
  void Select();
  void UnSelect();
  void OnUse();
  // Places and throws the hand item into the world; brings up the next of a stack.
  void OnDrop();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HoldInHand();

  Item::ItemType _itemType = Item::ItemType::GrabItem;
  bool _multiple = false;
  bool _selected = false;
};

}  // namespace game
