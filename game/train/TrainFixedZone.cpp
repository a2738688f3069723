/*
 * Makes the player ride along by parenting its body to the train on entry and detaching it on
 * exit. It also keeps playerOnTrain current, which selects the train's coasting rate.
 */
#include "game/train/TrainFixedZone.h"

#include "engine/physics/RigidBody.h"
#include "game/player/Inventory.h"
#include "game/train/Train.h"

namespace game {
namespace {
// The player's body, or nullptr for anything else (colliders without a body included).
engine::RigidBody* PlayerBody(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidBody();
  // The tag is read from the body's object, so the collider itself may be an untagged child.
  if (!body || !body->gameObject()->CompareTag("Player")) return nullptr;
  return body;
}

// A body parented to the inventory's item point keeps that parent in both handlers.
bool OnItemPoint(engine::RigidBody& body) {
  const Inventory* inv = Inventory::instance;
  return inv && inv->itemPoint && body.transform()->parent() == inv->itemPoint->transform();
}
}  // namespace

void TrainFixedZone::OnTriggerEnter(engine::Collider& other) {
  engine::RigidBody* body = PlayerBody(other);
  if (!body || !Train::instance) return;
  if (!OnItemPoint(*body)) body->transform()->SetParent(Train::instance->transform());
  Train::instance->playerOnTrain = true;
}

void TrainFixedZone::OnTriggerExit(engine::Collider& other) {
  engine::RigidBody* body = PlayerBody(other);
  if (!body || !Train::instance) return;
  if (!OnItemPoint(*body)) body->transform()->SetParent(nullptr);
  Train::instance->playerOnTrain = false;
  // PhysicsBrake skips coasting while inputGas is true; clearing it lets the train slow down at
  // fastBrake.
  Train::instance->inputGas = false;
}

}  // namespace game
