#pragma once
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameLayers.h"

namespace game {

class EnemyRevolver;

// An automatic gun that stands where it is placed. Every frame it keeps its target while it
// lives within detectionRadius, else looks for the nearest enemy collider in that radius,
// turns its head toward it and fires every fireInterval while it has bullets. Shots never
// miss: each damages the first enemy part on the target directly (a head part gets the
// head-shot factor), walls or not; the enemy revolver draws the flash, tracer and spark.
// Its label shows the bullets left.
// Hooks: Update. Authored values from TurretConfig (turret.json).
class AutoTurret : public engine::Behaviour {
 public:
  float detectionRadius = 10.0f;  // [m]
  engine::LayerMask enemyLayer = engine::LayerMask::Of(game::Layer::Enemy);
  engine::Ref<engine::GameObject> turretHead;  // its forward points away from the target
  float rotationSpeed = 5.0f;  // [1/s]
  float damage = 0.0f;
  int bullets = 0;
  engine::Ref<engine::ui::WorldLabel> bulletsText;
  engine::Ref<EnemyRevolver> enemyRevolver;
  float fireInterval = 1.0f;  // [s]

  void Update() override;

  engine::GameObject* target() const { return currentTarget.Get(); }
  float cooldown() const { return fireCooldown; }

 private:
  bool IsTargetValid(engine::GameObject* target) const;
  void FindTarget();
  void RotateToTarget();
  void FireAtTarget();

  engine::Ref<engine::GameObject> currentTarget;
  float fireCooldown = 0.0f;
  int _shownBullets = -1;
};

}  // namespace game
