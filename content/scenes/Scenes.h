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
// "Arena" (`--scene Arena`): a yard with a building and one enemy of every kind.
inline constexpr const char* kArenaScene = "Arena";
void RegisterArenaScene(const Configs& configs);
// The arena's yard, building and enemies, in the current scene (tests build it beside their own player).
void BuildArena(bool withEnemies);
// The arena building's position and its roof link's ends, in world space.
inline constexpr float kArenaBuildingZ = 34.0f;
// "MetaScene": the lobby.
void RegisterLobbyScene(const Configs& configs);
// "Weapon Yard" (`--scene WeaponYard`): every weapon on a table, a zombie in a pen.
inline constexpr const char* kWeaponYardScene = "WeaponYard";
void RegisterWeaponYardScene(const Configs& configs);
}  // namespace content
