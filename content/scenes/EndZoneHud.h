#pragma once
// The end of the run's canvas ("End Zone HUD"): the countdown label at the top and the
// end panel with the score and its New run and Lobby buttons, both hidden at first. Also
// the script verb `fuel N`, which shovels N units into the tank as a stoker would.
namespace game {
class EndZonePanelProvider;
}

namespace content {
game::EndZonePanelProvider* BuildEndZoneHud();
void RegisterEndZoneCommands();
}  // namespace content
