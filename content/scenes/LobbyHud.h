#pragma once
// The lobby's interface ("Lobby HUD"): the class window (title, the list of class buttons,
// the selected class's name, description and starting items, a Close button), the start
// countdown's heading and number, and a hint line. The class buttons are built from the
// "Class Button" template (a SelectionLobbyButton: name, padlock, button).
#include "content/config/LobbyConfigs.h"

namespace game {
class ClassSelectionLobby;
class LevelTimer;
}

namespace content {
void RegisterClassButtonTemplate();
// Builds the canvas with the window hidden, and links the window and the countdown labels.
game::ClassSelectionLobby* BuildLobbyHud(const LobbyConfig& config, game::LevelTimer& timer);
}  // namespace content
