#include "game/train/TrainFuelZone.h"

#include "engine/physics/RigidBody.h"
#include "game/train/Train.h"

namespace game {

void TrainFuelZone::OnTriggerEnter(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidBody();
  if (!body || !Train::instance) return;  // no item is looked up on a collider without a body
  // FUEL_ITEM
}

}  // namespace game
