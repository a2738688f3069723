#pragma once
#include "engine/core/Layers.h"
#include "game/core/GameLayers.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace game {

// The placed auto turret's authored values (content/config/turret.json).
struct TurretConfig {
  float detectionRadius = 10.0f;  // [m] search radius; a target beyond it is dropped
  engine::LayerMask enemyLayer = engine::LayerMask::Of(game::Layer::Enemy);
  float rotationSpeed = 5.0f;     // [1/s] share of the turn made per second
  float damage = 15.0f;           // [hp] per shot
  int bullets = 50;               // shots it starts with
  float fireInterval = 1.0f;      // [s] between shots
  int price = 250;                // [money] at the stand beside every general store

  static const engine::FieldTable<TurretConfig>& Fields();  // TurretConfig.cpp
};

}  // namespace game
