/*
 * Times a bandage's application over several frames and mirrors the progress on the inventory's
 * bar. OnUse arms the timer, Update advances it and calls Heal once it is full, and Break cancels
 * it.
 */
#include "game/items/HealBandage.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/items/ItemText.h"
#include "game/player/Inventory.h"
#include "game/player/Player.h"

namespace game {
namespace {
void ShowBar(bool shown) {
  if (Inventory* inv = Inventory::instance)
    if (engine::GameObject* bar = inv->bandageHealBarCont.Get()) bar->SetActive(shown);
}
void FillBar(float fill) {
  if (Inventory* inv = Inventory::instance)
    if (engine::ui::Image* bar = inv->bandageHealBar.Get()) bar->fillAmount = fill;
}
}  // namespace

void UseUpHealItem(Item& item) {
  // The slot is emptied before the object is destroyed, so the inventory does not go on holding a
  // dead item.
  if (Inventory* inv = Inventory::instance) inv->DropItem();
  engine::Destroy(item.gameObject());
  HideHoverLabels();
}

void HealBandage::OnUse() {
  if (_healing) return;  // a second use does not restart the timer
  ShowBar(true);
  FillBar(0.0f);
  _currentTime = 0.0f;
  _healing = true;
}

void HealBandage::OnUnSelect() { Break(); }
void HealBandage::OnDrop() { Break(); }

void HealBandage::Break() {
  _healing = false;
  ShowBar(false);
}

void HealBandage::Update() {
  if (!_healing) return;
  const float healTime = healConfig.healBandage.healTime;
  _currentTime += engine::Time::deltaTime;
  const bool done = _currentTime >= healTime;
  if (done) {
    // With healTime 3, a frame that reaches 3.01 is set back to 3, so the bar ends at exactly 1.
    _currentTime = healTime;
    // Cleared before Heal runs, so another Update before the object is gone cannot heal twice.
    _healing = false;
  }
  FillBar(_currentTime / healTime);
  if (done) Heal();
}

void HealBandage::Heal() {
  ShowBar(false);
  if (Player* p = Player::instance) p->Heal(healConfig.healBandage.healValue);
  UseUpHealItem(*this);
  // UseUpHealItem leaves the mark to its caller. A marked item shows no name or tags when hovered
  // (Item::OnHoverEnter).
  deathMark = true;
}

}  // namespace game
