#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/WorldLabel.h"
#include "game/items/Item.h"

namespace game {

// A shop display: it stands for one item template and shows its name and price. Hovering
// it offers buying (shopItem is set on the template); buying spawns a fresh copy of the
// template at the display, pushes it toward the player and takes the price. A display is
// never taken and its physics is never switched by the item machinery.
// Hooks: Start (SetRefs, the labels), OnUse (the purchase), and OnTake, SetActivePhysics,
// CancelForce and the trigger handlers, which do nothing.
class ShopItem : public Item {
 public:
  int buyPrice = 0;                                     // [money] set by the shop when it is created
  engine::Ref<engine::ui::WorldLabel> priceText;        // "$price"
  std::vector<engine::Ref<engine::ui::WorldLabel>> nameText;  // each: the sold item's name
  const engine::Template* itemTemplate = nullptr;       // the item sold; none: nothing can be bought

  void Start() override;
  void OnUse() override;
  void OnTake() override;
  void SetActivePhysics(bool active) override;
  void CancelForce() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The itemName of the item a template builds ("" if it builds none); read once per
  // template from a copy built inactive, never shown.
  static std::string SoldItemName(const engine::Template& t);
};

}  // namespace game
