#include "game/items/Money.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/items/ItemText.h"
#include "game/player/Player.h"
#include "game/tutorial/Tutorial.h"

namespace game {

void Money::Start() {
  SetRefs();
  UpdateValueText();
}

void Money::UpdateValueText() {
  if (engine::ui::WorldLabel* l = valueText.Get()) l->text = "$" + std::to_string(moneyValue);
}

void Money::OnUse() {
  // Used up already this frame (the key and the button together): it pays once.
  if (gameObject()->isDestroying()) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayCollectMoney();
  if (Player* p = Player::instance) p->SetMoney(p->money() + static_cast<float>(moneyValue));
  if (Tutorial::TutorialState() == Tutorial::TutorialStep::TakeMoney && Tutorial::Instance) Tutorial::Instance->NextStep(1);
  // Used from the hand: it leaves its slot first, so the slot keeps no dead entry.
  if (inentoryHandHold && Inventory::instance) Inventory::instance->DropItem();
  HideHoverLabels();
  engine::Destroy(gameObject());
}

}  // namespace game
