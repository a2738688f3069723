#include "game/items/Bullets.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/items/ItemText.h"
#include "game/items/Revolver.h"
#include "game/items/Riffle.h"
#include "game/items/Shotgun.h"

namespace game {

void Bullets::Start() {
  SetRefs();
  if (engine::ui::WorldLabel* l = bulletsText.Get()) l->text = WithLineBreaks(itemName);
}

void Bullets::OnUse() {
  if (gameObject()->isDestroying()) return;  // one box fills a pool once
  switch (itemType) {
    case ItemType::RevolverBullets: Revolver::globalBullets += bulletsCount; break;
    case ItemType::ShotgunBullets: Shotgun::globalBullets += bulletsCount; break;
    case ItemType::RiffleBullets: Riffle::globalBullets += bulletsCount; break;
    default: break;  // a box of no ammunition kind is used up for nothing
  }
  onChangeBullets.Raise();
  HideHoverLabels();
  if (AudioManager::Instance) AudioManager::Instance->PlayItemPickup();
  engine::Destroy(gameObject());
}

}  // namespace game
