#pragma once
// The vitals part of the HUD: the health bar, the money label, a message line and the
// death screen with its restart, revive and lobby buttons, wired to the player.
namespace engine {
class GameObject;
}
namespace game {
class Player;
}

namespace content {
// Builds the HUD canvas in the current scene and sets the player's references to it.
engine::GameObject* BuildVitalsHud(game::Player& player);
// The script command `damage N`, which hurts the player (tests reach death with it).
void RegisterVitalsCommands();
struct Configs;
// Gives the player its authored vitals (player.json) and heal amounts (heal.json).
void ConfigurePlayerVitals(game::Player& player, const Configs& configs);
}  // namespace content
