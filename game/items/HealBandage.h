#pragma once
#include "game/items/HealConfig.h"
#include "game/items/Item.h"

namespace game {

// A bandage: using it from the hand starts an application shown by the inventory's
// progress bar; kept in the hand for healConfig.healBandage.healTime it heals
// healBandage.healValue at once (capped at the maximum) and is used up. Unselecting or
// dropping it breaks the application and the progress is lost.
// Hooks: Update (the application), OnUse, OnUnSelect, OnDrop.
class HealBandage : public Item {
 public:
  HealConfig healConfig;

  void OnUse() override;
  void OnUnSelect() override;
  void OnDrop() override;
  void Update() override;

  bool healing() const { return _healing; }
  float currentTime() const { return _currentTime; }  // [s] into the application

 private:
  void Break();
  void Heal();

  bool _healing = false;
  float _currentTime = 0.0f;
};

// Uses a heal item up: it leaves the hand slot (released into the world), is destroyed,
// the hover labels are hidden and it is marked used.
void UseUpHealItem(Item& item);

}  // namespace game
