/*
 * Passes the entry of a "Player" collider to Train::SeatDown; without a train nothing happens.
 */
#include "game/train/TrainControlZone.h"

#include "game/train/Train.h"

namespace game {

void TrainControlZone::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player") && Train::instance) Train::instance->SeatDown();
}

}  // namespace game
