#include "game/player/Player.h"

#include "engine/core/Log.h"

namespace game {

engine::Vector3 Player::position() const { return transform()->position(); }

void Player::Revive() {
  ++_revives;
  engine::Log::Info("Player: Revive");
}

void Player::Awake() { instance = this; }

void Player::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
