#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/world/DayEvent.h"

namespace engine {
class ConfigReader;
}

namespace game {

// Tuning of the day and night cycle: how long a day, a night and the blend between them
// last, how the sky details (sun, moon) are turned, and the five looks. The defaults are
// the constructor values; content/config/worldtime.json holds the authored ones.
struct WorldTimeConfig {
  float dayDuration = 10.0f;        // [s] from the end of a blend to day until the next blend starts [Limit: >= 0]
  float nightDuration = 10.0f;      // [s] the same for nights [Limit: >= 0]
  float daySwitchDuration = 1.0f;   // [s] length of the blend between two looks [Limit: >= 0; 0 switches at once]
  engine::Vector3 daySkyDetailsRotation{0.0f};    // [Euler degrees] sky details by day
  engine::Vector3 nightSkyDetailsRotation{0.0f};  // [Euler degrees] sky details by night
  // [degrees] added to the day rotation as the end of a night-to-day blend, so the sky
  // keeps turning the same way instead of turning back.
  engine::Vector3 addAxis{360.0f, 0.0f, 0.0f};
  DayEvent defaultNight, purpleNight, redNight, greenNight;  // the four night looks, in this order
  DayEvent day;

  // Reads a whole config object; unknown keys, wrong types and bad values throw
  // engine::ConfigError naming the file and key.
  static WorldTimeConfig Read(engine::ConfigReader r);
  static WorldTimeConfig FromFile(const std::string& path);
  nlohmann::json ToJson() const;
};

}  // namespace game
