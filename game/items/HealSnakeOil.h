#pragma once
#include "game/items/HealConfig.h"
#include "game/items/Item.h"

namespace game {

// Snake oil: using it from the hand starts the player's slow heal (Player::SnakeOilHeal,
// which reads the player's own HealConfig) and uses the bottle up.
// Hooks: OnUse.
class HealSnakeOil : public Item {
 public:
  HealConfig healConfig;

  void OnUse() override;
};

}  // namespace game
