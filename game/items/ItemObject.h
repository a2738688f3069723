#pragma once
#include "engine/core/Component.h"

namespace game {

// Data only: the rough shape of an item's model, for authoring. No code reads it.
class ItemObject : public engine::Behaviour {
 public:
  enum class ItemType { Cube = 0, Cylinder = 1, Rectangle = 2, Rectangle2 = 3, Bag = 4 };
  ItemType itemType = ItemType::Cube;
};

}  // namespace game
