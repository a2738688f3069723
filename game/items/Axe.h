#pragma once
#include "game/items/Weapon.h"

namespace game {

// The axe: a melee weapon on WeaponConfig::axe, with the swing and hit sounds.
// Hooks: Awake (its record), and those of Weapon.
class Axe : public Weapon {
 public:
  void Awake() override;
  void OnUse() override;

 protected:
  bool Hit(EnemyPart& enemyPart) override;
};

}  // namespace game
