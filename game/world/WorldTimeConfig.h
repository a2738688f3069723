#pragma once
#include "engine/core/Math.h"
#include "game/world/DayEvent.h"

namespace game {

// Tuning of the day and night cycle: how long a day, a night and the blend between them
// last, how the sky details (sun, moon) are turned, and the five looks. The defaults are
// the constructor values; content/config/worldtime.json holds the authored ones.
struct WorldTimeConfig {
  float dayDuration = 10.0f;        // from the end of a blend to day until the next blend starts
  float nightDuration = 10.0f;      // the same for nights
  float daySwitchDuration = 1.0f;   // length of the blend between two looks (0 switches at once)
  engine::Vector3 daySkyDetailsRotation{0.0f};    // sky details by day
  engine::Vector3 nightSkyDetailsRotation{0.0f};  // sky details by night
  // [degrees] added to the day rotation as the end of a night-to-day blend, so the sky
  // keeps turning the same way instead of turning back.
  engine::Vector3 addAxis{360.0f, 0.0f, 0.0f};
  DayEvent defaultNight, purpleNight, redNight, greenNight;  // the four night looks, in this order
  DayEvent day;

  static const engine::FieldTable<WorldTimeConfig>& Fields();  // units and limits: WorldTimeConfig.cpp
};

}  // namespace game
