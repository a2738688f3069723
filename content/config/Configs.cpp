/*
 * Fills the train, end zone and world generator settings from JSON files. Each Load function opens
 * its file under ConfigDir() and hands the reader to the matching Read function, which starts from
 * a default-constructed struct, reads it key by key with limits, calls Finish and returns it by
 * value. Keys that must be present are checked before the reads, and rules that a single limit
 * can't express come after Finish.
 */
#include "content/config/Configs.h"

#include <cmath>
#include <cstdlib>

namespace content {
using engine::ConfigReader;

namespace {
constexpr float kNoMax = ConfigReader::kNoMax;
// Smallest value accepted where the design needs a strictly positive one.
constexpr float kPositive = 1e-6f;

// Keys that have no default must be authored.
void Require(ConfigReader& r, const char* key) {
  // Only presence is tested here; the range is left to the later read of the same key, so the two
  // spellings must match.
  if (!r.Has(key)) r.Fail(key, "is required (it has no default)");
}
}  // namespace

std::string ConfigDir() {
  // A variable that is set but empty counts as unset and falls through to the build-time macro of
  // the same name. The environment is looked up on every call.
  if (const char* dir = std::getenv("IRONHAUL_CONFIG_DIR"); dir && *dir) return dir;
  return IRONHAUL_CONFIG_DIR;
}

game::TrainConfig ReadTrainConfig(ConfigReader& r) {
  game::TrainConfig c;
  r.Vec3("moveVector", c.moveVector);
  r.Float("acceleration", c.acceleration, kPositive);
  r.Float("maxSpeed", c.maxSpeed, kPositive);
  r.Float("maxFuel", c.maxFuel, kPositive);
  r.Float("defaultFuel", c.defaultFuel, 0.0f);
  r.Float("fuelConsumption", c.fuelConsumption, 0.0f);
  r.Float("brakeValue", c.brakeValue, 0.0f);
  r.Float("physicsBrakeValue", c.physicsBrakeValue, 0.0f);
  r.Float("fastBrake", c.fastBrake, 0.0f);
  r.Float("breakSpeedToStop", c.breakSpeedToStop, 0.0f);
  r.Float("endZoneBrake", c.endZoneBrake, kPositive);
  r.Float("meterLength", c.meterLength, kPositive);
  r.Finish();
  // All three components must be finite and at least one non-zero: (0, 0, -1) passes, (0, 0, 0)
  // does not, and negative zero compares equal to zero.
  if (!std::isfinite(c.moveVector.x) || !std::isfinite(c.moveVector.y) || !std::isfinite(c.moveVector.z) ||
      (c.moveVector.x == 0.0f && c.moveVector.y == 0.0f && c.moveVector.z == 0.0f))
    r.Fail("moveVector", "must be a finite, non-zero direction");
  // Needs both values, so it follows the reads. Equality is allowed: with maxFuel 100, a
  // defaultFuel of 100 passes and 101 fails.
  if (c.defaultFuel > c.maxFuel) r.Fail("defaultFuel", "is more than maxFuel");
  return c;
}

game::EndZoneConfig ReadEndZoneConfig(ConfigReader& r) {
  game::EndZoneConfig c;
  Require(r, "trainBreakDistanceStart");
  // The two zone distances are read with no limits given, unlike the numbers below them.
  r.Float("timerZoneDistance", c.timerZoneDistance);
  r.Float("gameCompleteZoneDistance", c.gameCompleteZoneDistance);
  r.Float("timerTime", c.timerTime, kPositive);
  r.Float("trainBreakDistanceStart", c.trainBreakDistanceStart, 0.0f);
  r.Int("rewardBonds", c.rewardBonds, 0);
  r.Finish();
  return c;
}

game::WorldGeneratorConfig ReadWorldGeneratorConfig(ConfigReader& r) {
  game::WorldGeneratorConfig c;
  for (const char* key : {"generateDistance", "saveZoneBounds", "endZonePosition"}) Require(r, key);
  r.Float("generateDistance", c.generateDistance, kPositive);
  r.Float("groundBounds", c.groundBounds, kPositive);
  // The per-update caps accept 0, while the distances and bounds around them must be strictly
  // positive.
  r.Int("maxGroundGenerationPerUpdate", c.maxGroundGenerationPerUpdate, 0);
  r.Float("railsBounds", c.railsBounds, kPositive);
  r.Int("maxRailsGenerationPerUpdate", c.maxRailsGenerationPerUpdate, 0);
  r.Float("saveZoneBounds", c.saveZoneBounds, kPositive);
  r.Int("maxSaveZoneGenerationPerUpdate", c.maxSaveZoneGenerationPerUpdate, 0);
  r.Float("saveZoneHalfSizeX", c.saveZoneHalfSizeX, 0.0f);
  r.Float("saveZoneHalfSizeZ", c.saveZoneHalfSizeZ, 0.0f);
  // Below 1 the run would have no save zone for the placement tests to measure against.
  r.Int("maxCount", c.maxCount, 1);
  r.Float("minEnemySaveZoneDistance", c.minEnemySaveZoneDistance, 0.0f);
  r.Float("endZonePosition", c.endZonePosition, kPositive, kNoMax);
  r.Finish();
  return c;
}

game::TrainConfig LoadTrainConfig() {
  // The reader needs a name because the Read functions take it by non-const reference, which a
  // temporary can't bind to.
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/train.json");
  return ReadTrainConfig(r);
}
game::EndZoneConfig LoadEndZoneConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/endzone.json");
  return ReadEndZoneConfig(r);
}
game::WorldGeneratorConfig LoadWorldGeneratorConfig() {
  ConfigReader r = ConfigReader::FromFile(ConfigDir() + "/world.json");
  return ReadWorldGeneratorConfig(r);
}

}  // namespace content
