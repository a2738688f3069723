#include "game/items/Bonds.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/items/ItemText.h"
#include "game/player/Player.h"

namespace game {

void Bonds::Start() {
  SetRefs();
  if (engine::ui::WorldLabel* l = valueText.Get()) l->text = "$" + std::to_string(moneyValue);
}

void Bonds::OnUse() {
  if (gameObject()->isDestroying()) return;  // pays once, however often it is used this frame
  if (AudioManager::Instance) AudioManager::Instance->PlayCollectMoney();
  if (Player* p = Player::instance) p->SetBonds(p->bonds() + moneyValue);
  // Used from the hand: it leaves its slot first, so the slot keeps no dead entry.
  if (inentoryHandHold && Inventory::instance) Inventory::instance->DropItem();
  HideHoverLabels();
  engine::Destroy(gameObject());
}

}  // namespace game
