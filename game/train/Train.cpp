/*
 * Drives the locomotive from one speed value rather than from forces. Each frame Update tests the
 * end zone first, so the controls that follow already see trainControl cleared, and then refreshes
 * the gauges. Each physics tick burns fuel for the current speed, moves, and only then brakes, so
 * a slowdown shows in the next tick's step. Gas and Brake scale by frame time, the tick's move and
 * braking by the fixed step; the two sides meet in currentSpeed and inputGas.
 */
#include "game/train/Train.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/core/MathExtra.h"
#include "game/player/Inventory.h"
#include "game/world/WorldGenerator.h"

namespace game {
using engine::Time;
using engine::Vector3;

namespace {
nlohmann::json Vec(const Vector3& v) { return {v.x, v.y, v.z}; }
}  // namespace

void Train::Awake() {
  instance = this;
  engine::StateDump::Register("train", [this](nlohmann::json& j) {
    j = {{"position", Vec(transform()->position())},
         {"currentSpeed", currentSpeed},
         {"currentFuel", currentFuel},
         {"controll", _controll},
         {"trainControl", trainControl},
         {"playerOnTrain", playerOnTrain},
         {"inputGas", inputGas},
         {"config", engine::WriteRecord(config)},
         {"endZoneConfig", engine::WriteRecord(endZoneConfig)}};
    DumpCab(j);
  });
}

// The dump callback holds this train's pointer, so it must go with the train. A train that no
// longer owns the slot leaves the newer one's entry alone.
void Train::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  engine::StateDump::Unregister("train");
}

void Train::Start() {
  currentFuel = config.defaultFuel;
  // Zero point of the distance label, so it is set before the first UpdateMeters.
  startPosition = transform()->position();
  UpdateMeters();
}

void Train::Update() {
  EndZoneBrakeMeter();
  ControllHandler();
  UpdateMeters();
}

void Train::FixedUpdate() {
  Smoke();
  FuelConsumption();
  Move();
  PhysicsBrake();
  EngineSound();
}

void Train::EndZoneBrakeMeter() {
  if (!trainControl || !WorldGenerator::instance) return;
  const float z = transform()->position().z;
  // With endZonePosition 1000 and trainBreakDistanceStart 50, control is lost from z = 950 on.
  if (z >= WorldGenerator::instance->config.endZonePosition - endZoneConfig.trainBreakDistanceStart)
    trainControl = false;
}

void Train::FuelConsumption() {
  // Per tick, not scaled by the step length: the test before the burn lets the tank dip
  // just below 0 for one tick.
  if (currentFuel > 0.0f)
    currentFuel -= config.fuelConsumption * (currentSpeed / config.maxSpeed);
  else
    currentFuel = 0.0f;
}

void Train::Move() {
  // Gas adds speed without a limit of its own; this clamp supplies it before the move.
  currentSpeed = engine::Mathf::Clamp(currentSpeed, -config.maxSpeed, config.maxSpeed);
  // Standing still leaves the transform alone: a move, even by nothing, refiles every
  // renderer and collider of the train and keeps its body and what rides on it awake.
  const Vector3 step = config.moveVector * currentSpeed * Time::fixedDeltaTime;
  if (step != Vector3(0.0f)) transform()->SetPosition(transform()->position() + step);
}

void Train::PhysicsBrake() {
  const float dt = Time::fixedDeltaTime;
  if (trainControl) {
    // Skips the stop test below as well: without this, a start from rest would be reset to 0 on
    // each tick until it passed breakSpeedToStop.
    if (inputGas) return;
    if (currentSpeed > 0.0f) currentSpeed -= (playerOnTrain ? config.physicsBrakeValue : config.fastBrake) * dt;
    if (currentSpeed <= config.breakSpeedToStop) currentSpeed = 0.0f;
  } else {
    // inputGas is not consulted here, so a throttle held when control is lost does not delay the
    // stop.
    if (currentSpeed > 0.0f)
      currentSpeed -= config.endZoneBrake * dt;
    else
      currentSpeed = 0.0f;
  }
}

void Train::Gas() {
  if (currentFuel <= 0.0f) return;
  const float k = MathExtra::SmoothSinLerp(0.0f, 1.0f, currentSpeed / config.maxSpeed);
  // Maps k from 0..1 to 0.5..1, so the throttle still gives half of acceleration where the curve
  // is at 0.
  const float factor = k * 0.5f + 0.5f;
  currentSpeed += config.acceleration * Time::deltaTime * factor;
}

void Train::Brake() {
  if (currentSpeed > 0.0f) currentSpeed -= config.brakeValue * Time::deltaTime;
  if (currentSpeed <= config.breakSpeedToStop) currentSpeed = 0.0f;
}

void Train::AddFuel(float fuel) {
  currentFuel += fuel;
  // Fuel above the capacity is lost: 90 + 30 with maxFuel 100 leaves 100.
  if (currentFuel >= config.maxFuel) currentFuel = config.maxFuel;
  UpdateMeters();
  // The inventory's item name and tags labels described the fuel just used up.
  if (Inventory* inv = Inventory::instance) {
    if (inv->itemNameText) inv->itemNameText->gameObject()->SetActive(false);
    if (inv->itemTagsText) inv->itemTagsText->gameObject()->SetActive(false);
  }
  if (AudioManager::Instance) AudioManager::Instance->PlayTrainFuelAdded();
}

}  // namespace game
