#pragma once
#include "engine/core/GameObject.h"
namespace content {
// The renderer's showcase (`--scene Showcase`).
inline constexpr const char* kShowcaseScene = "Showcase";
void RegisterShowcaseScene();
// The scene the application opens first, with the long-lived managers.
void RegisterStartupScene();
// "SampleScene": the main run.
void RegisterMainScene();
// "MetaScene": the lobby.
void RegisterLobbyScene();
}  // namespace content
