#pragma once
#include "engine/core/Template.h"
#include "game/items/Weapon.h"

namespace game {

// The molotov: used from the hand it is thrown (dropped from the inventory and pushed along
// the aim), and on its first contact after that it breaks and leaves a fire area on the
// ground below the point of contact (or where it is, if nothing lies below). A molotov
// dropped without being used never ignites. It takes no swing of its own.
// Hooks: OnUse (throw), OnCollisionEnter (ignite). Reads WeaponConfig::molotovData.
class Molotov : public Weapon {
 public:
  const engine::Template* fireAreaTemplate = nullptr;  // a MolotovArea

  void OnUse() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  bool armed() const { return droppedUsed; }

 private:
  void DoFire();

  bool droppedUsed = false;
};

}  // namespace game
