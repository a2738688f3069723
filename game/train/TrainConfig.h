#pragma once
#include "engine/core/Math.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// Tuning of the locomotive's speed, fuel and brakes. Defaults are the constructor's; the
// authored values come from content/config/train.json. Units and limits: Fields() in
// TrainConfig.cpp (defaultFuel is at most maxFuel; moveVector is not zero).
struct TrainConfig {
  engine::Vector3 moveVector{0.0f, 0.0f, 1.0f};  // direction of travel; its length scales the real speed
  float acceleration = 1.0f;       // throttle rate at the curve's peak
  float maxSpeed = 10.0f;          // speed limit both ways; gauge and burn scale
  float maxFuel = 100.0f;          // tank capacity
  float defaultFuel = 50.0f;       // fuel at the start of a run
  float fuelConsumption = 1.0f;
  float brakeValue = 0.965f;       // hand brake
  float physicsBrakeValue = 0.994f;  // coasting with the player aboard
  float fastBrake = 2.0f;          // coasting with the player off the train
  float breakSpeedToStop = 1.0f;   // a braking or coasting train stops dead at or below this
  float endZoneBrake = 5.0f;       // braking once control is lost near the end zone
  float meterLength = 1.0f;

  static const engine::FieldTable<TrainConfig>& Fields();
};

}  // namespace game
