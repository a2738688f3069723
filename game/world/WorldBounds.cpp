/*
 * Copies only the player's z, so sideways or vertical movement never shifts the bounds.
 */
#include "game/world/WorldBounds.h"

#include "game/player/Player.h"

namespace game {

void WorldBounds::Update() {
  if (!Player::instance) return;
  transform()->SetPosition(engine::Vector3(0.0f, 0.0f, Player::instance->position().z));
}

}  // namespace game
