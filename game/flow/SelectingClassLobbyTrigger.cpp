/*
 * Asks the linked lobby to show its window when a collider tagged "Player" enters; an unset link
 * does nothing.
 */
#include "game/flow/SelectingClassLobbyTrigger.h"

#include "game/flow/ClassSelectionLobby.h"

namespace game {

void SelectingClassLobbyTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* lobby = _classSelectionLobby.Get()) lobby->ShowWindow();
}

}  // namespace game
