#pragma once
#include "engine/core/Math.h"

namespace game {

// Tuning of the locomotive's speed, fuel and brakes. Defaults are the constructor's; the
// authored values come from content/config/train.json.
struct TrainConfig {
  engine::Vector3 moveVector{0.0f, 0.0f, 1.0f};  // direction of travel; its length scales the real speed
  float acceleration = 1.0f;       // [units/s²] [Limit: > 0] throttle rate at the curve's peak
  float maxSpeed = 10.0f;          // [units/s] [Limit: > 0] speed limit both ways; gauge and burn scale
  float maxFuel = 100.0f;          // [l] [Limit: > 0] tank capacity
  float defaultFuel = 50.0f;       // [l] [Limit: 0..maxFuel] fuel at the start of a run
  float fuelConsumption = 1.0f;    // [l per physics tick at full speed] [Limit: >= 0]
  float brakeValue = 0.965f;       // [units/s²] [Limit: >= 0] hand brake
  float physicsBrakeValue = 0.994f;  // [units/s²] [Limit: >= 0] coasting with the player aboard
  float fastBrake = 2.0f;          // [units/s²] [Limit: >= 0] coasting with the player off the train
  float breakSpeedToStop = 1.0f;   // [units/s] [Limit: >= 0] a braking or coasting train stops dead at or below this
  float endZoneBrake = 5.0f;       // [units/s²] [Limit: > 0] braking once control is lost near the end zone
  float meterLength = 1.0f;        // [world units per metre] [Limit: > 0]
};

}  // namespace game
