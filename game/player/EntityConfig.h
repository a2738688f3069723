#pragma once
#include "engine/core/Layers.h"
#include "game/core/GameLayers.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// What counts as ground for bodies that walk (the player's ground check, the enemies' too).
// Authored in content/config/entity.json as a list of layer names.
struct EntityConfig {
  // The ground and the train's floors.
  engine::LayerMask groundMask = game::Layer::Ground | game::Layer::Train;

  static const engine::FieldTable<EntityConfig>& Fields();  // units and limits: EntityConfig.cpp
};

}  // namespace game
