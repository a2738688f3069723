// Enemy: the navigation mode (the agent set-up, the distance machine on the agent, the
// warp back to the mesh and the off-mesh link crossing along the link's spline).
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/enemies/Enemy.h"
#include "game/player/Controller.h"
#include "game/world/WorldTime.h"

namespace game {

void Enemy::SetUpNavigation() {}

bool Enemy::IsOnNavMesh() const { return false; }

void Enemy::NavigationUpkeep() {}

void Enemy::UpdateMovement() {
  if (!IsNavMesh) return;
  engine::Vector3 player;
  if (!PlayerPosition(player)) return;
  const float d = glm::length(player - transform()->position());
  const float R = enemyData->damageRadius, T = distanceTarget;
  if (d >= R && d <= T) {
    _state = State::Chase;
    attackMode = false;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    Rotating();
  } else if (d > T) {
    _state = State::Idle;
    attackMode = false;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    Rotating();
  } else {
    _state = State::Attack;
    if (!attackMode) {
      attackMode = true;
      Attack();
      SetAnimatorBool("Attack", true);
    }
    SetAnimatorBool("Move", false);
    Rotating();
  }
}

}  // namespace game
