#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/enemies/EnemyData.h"

namespace game {

// The tuning shared by every enemy of a scene (content/config/enemies.json): the head-shot
// factor, the rigid-body drive's limits, the turning rate, and the per-kind records.
// Enemies hold a pointer to it (`Enemy::config`); it outlives them.
struct EnemyConfig {
  float headShotDamageMultiplier = 1.5f;  // factor on damage that reaches a Head part
  float airSpeedMultiplier = 0.15f;       // rigid-body: drive factor in the air, and the speed set past the limit
  float airLimitMiltiplier = 1.0f / 3.0f; // rigid-body: horizontal speed limit as a fraction of the drive
  float groundCheckRadius = 0.2f;         // [m] the ground probe's sphere
  float groundDrag = 18.0f;               // linear drag while grounded, 0 in the air
  float rotationSpeed = 6.0f;             // [1/s] facing lerp rate; the agent's angular speed
  float groundedCooldown = 0.15f;         // [s] the ground probe rests after a jump
  float acceleration = 1.0f;              // the navigation agent's acceleration
  engine::Color outlineColor{1.0f};       // carried; no enemy reads it
  float outlineWidth = 6.0f;              // carried; no enemy reads it
  bool multiple = false;                  // carried
  bool grabItem = true;                   // carried
  std::vector<EnemyData> enemyDatas;      // the per-kind records, searched by id
  EnemyData zombie;                       // the record a Zombie takes when created

  // The first record whose id equals `id` exactly, or nullptr.
  const EnemyData* Find(std::string_view id) const;

  static const engine::FieldTable<EnemyConfig>& Fields();  // units and limits: EnemyConfig.cpp
};

}  // namespace game
