#include "game/items/Bullets.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/items/ItemText.h"

namespace game {

void Bullets::Start() {
  SetRefs();
  if (engine::ui::WorldLabel* l = bulletsText.Get()) l->text = WithLineBreaks(itemName);
}

void Bullets::OnUse() {
  if (gameObject()->isDestroying()) return;  // one box fills a pool once
  switch (itemType) {
    case ItemType::RevolverBullets:
    case ItemType::ShotgunBullets:
    case ItemType::RiffleBullets:
    default: break;  // a box of no ammunition kind is used up for nothing
  }
  onChangeBullets.Raise();
  HideHoverLabels();
  if (AudioManager::Instance) AudioManager::Instance->PlayItemPickup();
  engine::Destroy(gameObject());
}

}  // namespace game
