#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/WorldLabel.h"
#include "game/train/EndZoneConfig.h"
#include "game/train/TrainConfig.h"

namespace game {

class TrainMeter;

// The player's locomotive: speed, fuel and brakes, and its movement along the line.
// Hooks: Awake (instance slot, state dump), Start (fills the tank), Update (end-zone check,
// then the controls and the dashboard that the train-controls issue fills), FixedUpdate
// (smoke, fuel burn, move, coasting and end-zone braking, engine sound). Reads TrainConfig
// and EndZoneConfig (authored in content/config/train.json and endzone.json) and
// WorldGeneratorConfig::endZonePosition.
class Train : public engine::Behaviour {
 public:
  // After the world generator in each frame (the frame order is controller, world, train).
  static constexpr int executionOrder = 200;
  static inline Train* instance = nullptr;

  TrainConfig config;
  EndZoneConfig endZoneConfig;
  // --- the cab (TrainControls.cpp, TrainDashboard.cpp) ---
  engine::Ref<TrainMeter> speedMeter, fuelMeter;      // needle gauges
  engine::Ref<engine::ui::WorldLabel> mileageText, timeText;
  engine::Transform* playerPoint = nullptr;           // the seat; a child of the train
  engine::Ref<engine::ParticleSystem> smokeParticle;  // chimney smoke

  float currentSpeed = 0.0f;  // [units/s] along moveVector
  float currentFuel = 0.0f;   // [l] set to defaultFuel before the first tick
  float currentTime = 0.0f;   // [s] the dashboard clock
  engine::Vector3 startPosition{0.0f};
  bool trainControl = true;   // false for good once near the end zone
  bool playerOnTrain = false; // the player stands inside the train's volume
  bool ignoreSeatDown = false;
  bool inputGas = false;      // the throttle was held this frame

  // The player sits at the controls.
  bool controll() const { return _controll; }

  // One frame of throttle / of hand brake, with the frame time.
  void Gas();
  void Brake();
  // Adds fuel, capped at maxFuel.
  void AddFuel(float fuel);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // --- seat, boarding and contact marks (TrainControls.cpp) ---
  // Seats the player at the controls (the control zone calls it); the first request after
  // StandUp is swallowed.
  void SeatDown();
  // Stands the player up (follows Controller::onTryJump while the train is active).
  void StandUp();
  // For authored events: the player entered / left the train.
  void OnPlayerEnter();
  void OnPlayerExit();
  void OnEnable() override;
  void OnDisable() override;
  // Items touching the train are marked (Item::trainCollision) so they can be pinned to it.
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void EndZoneBrakeMeter();
  void ControllHandler();
  void UpdateMeters();
  void Smoke();
  void FuelConsumption();
  void Move();
  void PhysicsBrake();
  void EngineSound();
  // --- dashboard (TrainDashboard.cpp) ---
  void UpdateTime();
  // Adds the dashboard labels and the seat and zone positions to the "train" dump.
  void DumpCab(nlohmann::json& j) const;
  static void MarkItem(const engine::Collision& collision, bool touching);

  bool _controll = false;
};

}  // namespace game
