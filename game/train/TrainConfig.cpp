/*
 * Describes the tuning fields of the train as a table of names, units and limits, followed by a
 * check for rules that span several values. Train divides by maxSpeed, maxFuel and meterLength, so
 * their lower limits must stay above 0.
 */
#include "game/train/TrainConfig.h"

#include "engine/core/FieldTable.h"

namespace game {

const engine::FieldTable<TrainConfig>& TrainConfig::Fields() {
  using engine::Row;
  using C = TrainConfig;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const engine::FieldTable<TrainConfig> table{
      "TrainConfig",
      {
          Row("moveVector", &C::moveVector, "", {-10, 10}),
          Row("acceleration", &C::acceleration, "units/s²", {0.001, 100}),
          Row("maxSpeed", &C::maxSpeed, "units/s", {0.01, 200}),
          Row("maxFuel", &C::maxFuel, "l", {0.01, 100000}),
          Row("defaultFuel", &C::defaultFuel, "l", {0, 100000}),
          Row("fuelConsumption", &C::fuelConsumption, "l per physics tick at full speed", {0, 100}),
          Row("brakeValue", &C::brakeValue, "units/s²", {0, 100}),
          Row("physicsBrakeValue", &C::physicsBrakeValue, "units/s²", {0, 100}),
          Row("fastBrake", &C::fastBrake, "units/s²", {0, 100}),
          Row("breakSpeedToStop", &C::breakSpeedToStop, "units/s", {0, 100}),
          Row("endZoneBrake", &C::endZoneBrake, "units/s²", {0.001, 100}),
          Row("meterLength", &C::meterLength, "world units per metre", {0.001, 1000}),
      },
      [](const TrainConfig& c, const engine::FieldPath& p) {
        // A single zero component is fine, as in [0, 0, 1]; only all three together leave the
        // train unable to move.
        if (c.moveVector.x == 0.0f && c.moveVector.y == 0.0f && c.moveVector.z == 0.0f)
          p.Child("moveVector").Fail("value [0, 0, 0] is no direction; allowed: any non-zero vector");
        // Equality passes: 100 of 100 is a full tank, 120 of 100 fails.
        if (c.defaultFuel > c.maxFuel)
          p.Child("defaultFuel").Fail("value " + engine::NumberText(c.defaultFuel) + " is more than maxFuel; allowed: [0, " +
                                      engine::NumberText(c.maxFuel) + "] l");
      },
      "moveVector is not [0, 0, 0]; defaultFuel is at most maxFuel."};
  return table;
}

}  // namespace game
