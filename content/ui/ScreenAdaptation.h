#pragma once
// The screen manager every scene carries (the adaptive layout follows it), and the
// frame-rate overlay the command line's --fps adds.
namespace content {
void AddScreenManager();
// Set by --fps: every scene shows the frame-rate overlay (which also sets the target
// frame rate to 60).
void ShowFrameRate(bool show);
bool frameRateShown();
}  // namespace content
