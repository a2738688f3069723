#pragma once
#include "game/items/Item.h"

namespace game {

// Base of the melee weapons (shovel, axe, pickaxe). The grabber and the inventory only ask
// whether one is ready to strike; swings, cooldowns and hits come with the melee weapons.
// Hooks: those of Item.
class Weapon : public Item {
 public:
  // Ready to strike now.
  virtual bool CanAttack() { return true; }
};

}  // namespace game
