#pragma once
#include "engine/core/Object.h"
#include "engine/ui/WorldLabel.h"
#include "game/items/Item.h"

namespace game {

// Bonds: using them adds their value to the player's bond count, which is stored at once
// and outlives the run (Player::bonds).
// Hooks: Start (SetRefs, the value label), OnUse.
class Bonds : public Item {
 public:
  int moneyValue = 0;  // [bonds] [Limit: >= 0] authored
  engine::Ref<engine::ui::WorldLabel> valueText;  // shows "$value"; optional

  void Start() override;
  void OnUse() override;
};

}  // namespace game
