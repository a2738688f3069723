#pragma once
#include "game/world/WorldTimeConfig.h"

namespace content {
// The day and night cycle's content: the template "WorldTime" (the cycle with its sky
// details, sky, moon and light, tuned by content/config/worldtime.json), the small scene
// "DayNight" that shows it, and two script commands for scripted runs and screenshots:
// `timeofday NAME` (Day, DefaultNight, PurplerNight, RedNight, GreenNight) puts the cycle
// there at once; `switchday` starts the next blend now.
void RegisterDayNightContent(const game::WorldTimeConfig& config);
}  // namespace content
