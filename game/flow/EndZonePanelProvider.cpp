/*
 * Relays the end panel's two buttons to the GameManager and tells other code whether that panel is
 * up. Start and OnDestroy must add and remove the same listeners.
 */
#include "game/flow/EndZonePanelProvider.h"

#include "game/flow/GameManager.h"

namespace game {

// An unset panel counts as not shown.
bool EndZonePanelProvider::panelShown() const {
  auto* p = panel.Get();
  return p && p->activeSelf();
}

void EndZonePanelProvider::Awake() { instance = this; }

void EndZonePanelProvider::OnDestroy() {
  // Another provider may have taken the slot since, and it must stay registered.
  if (instance == this) instance = nullptr;
  if (auto* b = restartButton.Get()) b->onClick.Remove(this, &EndZonePanelProvider::OnRestart);
  if (auto* b = lobbyButton.Get()) b->onClick.Remove(this, &EndZonePanelProvider::OnLobby);
}

// Start, not OnEnable: the buttons are wired after the provider is added to its canvas.
void EndZonePanelProvider::Start() {
  if (auto* b = restartButton.Get()) b->onClick.Add(this, &EndZonePanelProvider::OnRestart);
  if (auto* b = lobbyButton.Get()) b->onClick.Add(this, &EndZonePanelProvider::OnLobby);
}

void EndZonePanelProvider::OnRestart() {
  if (GameManager::instance) GameManager::instance->Restart();
}

void EndZonePanelProvider::OnLobby() {
  if (GameManager::instance) GameManager::instance->InLobby();
}

}  // namespace game
