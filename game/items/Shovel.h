#pragma once
#include "game/items/Weapon.h"

namespace game {

// The shovel: a melee weapon on WeaponConfig::shovel, with the swing and hit sounds.
// Hooks: Awake (its record), and those of Weapon.
class Shovel : public Weapon {
 public:
  void Awake() override;
  void OnUse() override;

 protected:
  bool Hit(EnemyPart& enemyPart) override;
};

}  // namespace game
