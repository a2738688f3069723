#pragma once
#include "game/enemies/Enemy.h"

namespace game {

// The plain zombie: an Enemy that takes its config's `zombie` record when created; the
// start step then looks its record up by id like every enemy.
// Hooks: Awake.
class Zombie : public Enemy {
 public:
  void Awake() override;
};

}  // namespace game
