#pragma once
#include "engine/core/Object.h"
#include "engine/ui/WorldLabel.h"
#include "game/items/Item.h"

namespace game {

// Cash: using it adds its value to the run's money (Player::money) and uses it up. A sell
// zone spawns one worth the sold item's price; cash also lies in buildings.
// Hooks: Start (SetRefs, the value label), OnUse.
class Money : public Item {
 public:
  int moneyValue = 0;  // [money] [Limit: >= 0] authored, or set by the sell zone that spawns it
  engine::Ref<engine::ui::WorldLabel> valueText;  // shows "$value"; optional

  void Start() override;
  void OnUse() override;
  // Rewrites the value label (the sell zone sets moneyValue after spawning).
  void UpdateValueText();
};

}  // namespace game
