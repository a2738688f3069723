/*
 * Moves the cycle's tuning between JSON and WorldTimeConfig. Read starts from a
 * default-constructed config and passes each field to the reader as the target to overwrite, so an
 * absent key leaves the constructor value in place. ToJson uses the same key names, so a key
 * renamed in one must be renamed in the other.
 */
#include "game/world/WorldTimeConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Config.h"

namespace game {
namespace {
// Three bare numbers in braces become a JSON array, while the pairs in ToJson, each led by a
// string, become an object.
nlohmann::json Xyz(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
}  // namespace

WorldTimeConfig WorldTimeConfig::Read(engine::ConfigReader r) {
  WorldTimeConfig c;
  r.Float("dayDuration", c.dayDuration, 0.0f);
  r.Float("nightDuration", c.nightDuration, 0.0f);
  r.Float("daySwitchDuration", c.daySwitchDuration, 0.0f);
  r.Vec3("daySkyDetailsRotation", c.daySkyDetailsRotation);
  r.Vec3("nightSkyDetailsRotation", c.nightSkyDetailsRotation);
  r.Vec3("addAxis", c.addAxis);
  DayEvent::Read(r.Object("defaultNight"), c.defaultNight);
  DayEvent::Read(r.Object("purpleNight"), c.purpleNight);
  DayEvent::Read(r.Object("redNight"), c.redNight);
  DayEvent::Read(r.Object("greenNight"), c.greenNight);
  DayEvent::Read(r.Object("day"), c.day);
  // Must follow the last key: whatever has not been asked for by now is reported as unknown.
  r.Finish();
  return c;
}

WorldTimeConfig WorldTimeConfig::FromFile(const std::string& path) {
  return Read(engine::ConfigReader::FromFile(path));
}

nlohmann::json WorldTimeConfig::ToJson() const {
  return {
      {"dayDuration", dayDuration},
      {"nightDuration", nightDuration},
      {"daySwitchDuration", daySwitchDuration},
      {"daySkyDetailsRotation", Xyz(daySkyDetailsRotation)},
      {"nightSkyDetailsRotation", Xyz(nightSkyDetailsRotation)},
      {"addAxis", Xyz(addAxis)},
      {"defaultNight", defaultNight.ToJson()},
      {"purpleNight", purpleNight.ToJson()},
      {"redNight", redNight.ToJson()},
      {"greenNight", greenNight.ToJson()},
      {"day", day.ToJson()},
  };
}

}  // namespace game
