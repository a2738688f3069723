#pragma once
namespace content {
// The day and night cycle's content: the template "WorldTime" (the cycle with its sky
// details, sky, moon and light, tuned by content/config/worldtime.json), the small scene
// "DayNight" that shows it, and the script command `timeofday NAME` for scripted runs.
void RegisterDayNightContent();
}  // namespace content
