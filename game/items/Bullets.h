#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/WorldLabel.h"
#include "game/items/Item.h"

namespace game {

// An ammunition box: using it (the inventory's take action while it is hovered) adds its
// cartridges to the spare pool of one gun kind, by itemType (Revolver, Shotgun or Riffle
// ::globalBullets, shared by every gun of the kind and kept across runs), and uses the box
// up.
// Hooks: Start (SetRefs, the label), OnUse.
class Bullets : public Item {
 public:
  // Raised after any box has filled a pool: the gun in hand refreshes its ammunition label.
  static inline engine::Event<> onChangeBullets;

  engine::Ref<engine::ui::WorldLabel> bulletsText;  // on the box: its itemName
  int bulletsCount = 0;  // [cartridges] [Limit: >= 0] authored

  void Start() override;
  void OnUse() override;
};

}  // namespace game
