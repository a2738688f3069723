/*
 * Publishes the player through a static instance and reports its position, velocity and revive
 * count to the state dump.
 */
#include "game/player/Player.h"

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/physics/RigidBody.h"

namespace game {

engine::Vector3 Player::position() const { return transform()->position(); }

void Player::Revive() {
  ++_revives;
  engine::Log::Info("Player: Revive");
}

void Player::Awake() {
  instance = this;
  // The callback captures this, so OnDestroy has to unregister it.
  engine::StateDump::Register("player", [this](nlohmann::json& j) {
    const engine::Vector3 p = position();
    engine::Vector3 v(0.0f);
    if (auto* body = GetComponent<engine::RigidBody>()) v = body->velocity();
    j = {{"position", {p.x, p.y, p.z}}, {"velocity", {v.x, v.y, v.z}}, {"revives", _revives}};
  });
}

void Player::OnDestroy() {
  // If a later Player has taken the slot, its instance and dump entry stay.
  if (instance != this) return;
  instance = nullptr;
  engine::StateDump::Unregister("player");
}

}  // namespace game
