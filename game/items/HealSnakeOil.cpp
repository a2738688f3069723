/*
 * Applies snake oil in a single call: sound, the player's heal, then removal through the helper
 * shared with the bandage. No timer runs in the item itself.
 */
#include "game/items/HealSnakeOil.h"

#include "game/audio/AudioManager.h"
#include "game/items/HealBandage.h"
#include "game/player/Player.h"

namespace game {

void HealSnakeOil::OnUse() {
  if (deathMark) return;  // used up already this frame
  if (AudioManager::Instance) AudioManager::Instance->PlayUsedSnakeOil();
  if (Player* p = Player::instance) p->SnakeOilHeal();
  UseUpHealItem(*this);
  deathMark = true;
}

}  // namespace game
