#pragma once
// The lobby's authored values (content/config/lobby.json): the player classes of the class
// window, in display order, and the start area's countdown. Units and limits: the field
// tables in LobbyConfigs.cpp.
#include <vector>

#include "game/flow/ClassSelectionLobby.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace content {

// The start pad's countdown (game::LevelTimer).
struct LobbyCountdown {
  float countdownDuration = 3.0f;
  float popAnimationDuration = 0.5f;
  float scaleMultiplier = 1.5f;  // peak scale of a pop
  float delayAfterEndTimer = 0.5f;
  static const engine::FieldTable<LobbyCountdown>& Fields();
};

struct LobbyConfig {
  std::vector<game::ClassSelectionLobby::ClassInfo> classes;  // at least one
  LobbyCountdown countdown;
  static const engine::FieldTable<LobbyConfig>& Fields();
};

}  // namespace content
