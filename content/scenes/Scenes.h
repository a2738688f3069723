#pragma once
#include "engine/core/GameObject.h"
namespace content {
struct Configs;
// The renderer's showcase (`--scene Showcase`).
inline constexpr const char* kShowcaseScene = "Showcase";
void RegisterShowcaseScene();
// The scene the application opens first, with the long-lived managers.
void RegisterStartupScene(const Configs& configs);
// "SampleScene": the main run.
void RegisterMainScene(const Configs& configs);
// "MetaScene": the lobby.
void RegisterLobbyScene(const Configs& configs);
// "Arena": every weapon on a table, a zombie in a pen (`--scene Arena`).
inline constexpr const char* kArenaScene = "Arena";
void RegisterArenaScene(const Configs& configs);
}  // namespace content
