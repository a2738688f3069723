#pragma once
#include "engine/core/Component.h"

namespace game {

// A shot's hit effect: removes its own object 2 s after it starts.
// Hooks: Start.
class BulletHit : public engine::Behaviour {
 public:
  void Start() override;

 private:
  void End();
};

}  // namespace game
