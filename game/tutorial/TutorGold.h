#pragma once
#include "game/items/Item.h"

namespace game {

// The tutorial's gold bar: taking it moves the first task on ("Sell the gold bar"); put down
// unsold and looked away from, it moves the tutorial back to "Take the gold bar".
// Hooks: those of Item, with OnTake and OnHoverExit extended.
class TutorGold : public Item {
 public:
  void OnTake() override;
  void OnHoverExit() override;
};

}  // namespace game
