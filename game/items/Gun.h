#pragma once
#include "game/items/Item.h"

namespace game {

// Base of the firearms (revolver, shotgun, rifle). The grabber and the inventory only ask
// whether one can fire and whether it wants reloading; magazines, pools and shots come with
// the guns, and until then a gun never fires.
// Hooks: those of Item.
class Gun : public Item {
 public:
  // Bullets in the magazine and not locked.
  virtual bool CanAttack() { return false; }
  // The magazine is not full and the pool has bullets.
  virtual bool NeedToRecharge() { return false; }
};

}  // namespace game
