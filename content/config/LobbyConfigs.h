#pragma once
// Reading the lobby's authored values: content/config/lobby.json, the player classes of the
// class window (in display order) and the start area's countdown. Same rules as Configs.h.
#include <vector>

#include "engine/core/Config.h"
#include "game/flow/ClassSelectionLobby.h"

namespace content {

struct LobbyConfig {
  std::vector<game::ClassSelectionLobby::ClassInfo> classes;  // [Limit: at least one]
  float countdownDuration = 3.0f;     // [s] [Limit: > 0]
  float popAnimationDuration = 0.5f;  // [s] [Limit: >= 0]
  float scaleMultiplier = 1.5f;       // [Limit: > 0] peak scale of a pop
  float delayAfterEndTimer = 0.5f;    // [s] [Limit: >= 0]
};

LobbyConfig ReadLobbyConfig(engine::ConfigReader& r);
// lobby.json in ConfigDir().
LobbyConfig LoadLobbyConfig();

}  // namespace content
