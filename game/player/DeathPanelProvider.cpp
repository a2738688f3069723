/*
 * Forwards clicks on the death screen's buttons to the GameManager, and a click does nothing there
 * when no instance exists. OnEnable and OnDisable add and remove the same pairs of object and
 * method, so showing the panel again does not make one click run a handler twice.
 */
#include "game/player/DeathPanelProvider.h"

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/RewardAdManager.h"

namespace game {

void DeathPanelProvider::OnEnable() {
  if (auto* b = _restartButton.Get()) b->onClick.Add(this, &DeathPanelProvider::OnRestart);
  if (auto* b = _reviveButton.Get()) b->onClick.Add(this, &DeathPanelProvider::OnRevive);
  if (auto* b = _lobbyButton.Get()) b->onClick.Add(this, &DeathPanelProvider::OnLobby);
}

// Must mirror OnEnable line for line: a button added there needs its removal here, or its clicks
// would still reach a hidden panel.
void DeathPanelProvider::OnDisable() {
  if (auto* b = _restartButton.Get()) b->onClick.Remove(this, &DeathPanelProvider::OnRestart);
  if (auto* b = _reviveButton.Get()) b->onClick.Remove(this, &DeathPanelProvider::OnRevive);
  if (auto* b = _lobbyButton.Get()) b->onClick.Remove(this, &DeathPanelProvider::OnLobby);
}

void DeathPanelProvider::OnRestart() {
  if (GameManager::instance) GameManager::instance->Restart();
}

void DeathPanelProvider::OnRevive() {
  // The advert request goes out whether or not a revive is left, and the revive does not
  // wait for it.
  if (AdManager* ads = AdManager::Instance())
    if (RewardAdManager* reward = ads->rewardAdManager.Get()) reward->ShowAdRevive();
  if (GameManager::instance) GameManager::instance->Revive();
}

void DeathPanelProvider::OnLobby() {
  if (GameManager::instance) GameManager::instance->InLobby();
}

}  // namespace game
