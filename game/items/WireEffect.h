#pragma once
#include "engine/core/Component.h"

namespace game {

// Barbed wire's trigger volume: an enemy runs at its own wire speed factor from the moment
// one of its colliders enters the volume until one of them leaves it (then at full speed,
// even if another of its colliders is still inside). A released item that carries one goes
// to layer Wire instead of Item.
// Hooks: OnTriggerEnter, OnTriggerExit.
class WireEffect : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
