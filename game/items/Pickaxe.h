#pragma once
#include "game/items/Weapon.h"

namespace game {

// The pickaxe: a melee weapon on WeaponConfig::pickaxe, with the swing and hit sounds.
// Hooks: Awake (its record), and those of Weapon.
class Pickaxe : public Weapon {
 public:
  void Awake() override;
  void OnUse() override;

 protected:
  bool Hit(EnemyPart& enemyPart) override;
};

}  // namespace game
