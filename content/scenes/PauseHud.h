#pragma once
// The pause window's canvas ("Pause HUD"): the on-screen pause button (touch mode only),
// the menu with the sensitivity slider, the low-quality toggle, Resume, Restart and Quit,
// and the "restart the run?" panel. Build it after the player: the slider's range comes
// from the controller's sensitivity. The lobby's has no restart (there is no run yet).
namespace game {
class PauseWindow;
}

namespace content {
game::PauseWindow* BuildPauseHud(bool isPC, bool withRestart = true);
}  // namespace content
