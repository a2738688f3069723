// Enemy: the navigation mode (the agent set-up, the distance machine on the agent, the
// warp back to the mesh and the off-mesh link crossing along the link's spline).
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "game/enemies/Enemy.h"
#include "game/player/Controller.h"
#include "game/world/Spline.h"
#include "game/world/WorldTime.h"

namespace game {

// Needs enemyData and config already set. In rigid-body mode an existing agent is switched off, so
// that it does not compete with the forces, and navAgent is not assigned.
void Enemy::SetUpNavigation() {
  engine::NavAgent* agent = GetComponent<engine::NavAgent>();
  if (!IsNavMesh) {
    if (agent) agent->SetEnabled(false);
    return;
  }
  if (!agent) agent = gameObject()->AddComponent<engine::NavAgent>();
  agent->SetEnabled(true);
  agent->speed = enemyData->navSpeed;
  agent->angularSpeed = config->rotationSpeed;
  agent->acceleration = config->acceleration;
  agent->stoppingDistance = enemyData->stopDistance;
  agent->height = 2.0f;
  agent->baseOffset = 0.0f;
  agent->autoBraking = true;
  agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::HighQuality;
  agent->autoTraverseOffMeshLink = false;  // crossed along the link's spline (CrossLink)
  agent->updateRotation = false;           // Rotating faces the player every step
  navAgent = agent;
}

bool Enemy::IsOnNavMesh() const {
  const engine::NavAgent* a = navAgent.Get();
  return a && a->isActiveAndEnabled() && a->isOnNavMesh();
}

void Enemy::NavigationUpkeep() {
  if (!IsNavMesh) return;
  engine::NavAgent* a = navAgent.Get();
  if (!a) return;
  if (!a->isOnNavMesh() && isActiveAndEnabled()) {
    engine::NavMeshHit hit;
    // Looks for mesh within 15 m; when none is found the enemy stays put and the next call tries
    // again.
    if (engine::NavMesh::SamplePosition(transform()->position(), hit, 15.0f)) a->Warp(hit.position);
  }
  // The flag keeps a second crossing from starting while one is under way.
  if (a->isOnOffMeshLink() && !_onNavMeshLink) StartRoutine(CrossLink());
}

void Enemy::UpdateMovement() {
  if (!IsNavMesh) return;
  engine::Vector3 player;
  if (!PlayerPosition(player)) return;
  engine::NavAgent* a = navAgent.Get();
  const bool onMesh = a && a->isOnNavMesh();
  const float d = glm::length(player - transform()->position());
  const float R = enemyData->damageRadius, T = distanceTarget;
  // Both ends belong to the chase. With R = 4 and T = 50, a distance of 4 or 50 chases, 3.9
  // attacks and 51 idles.
  if (d >= R && d <= T) {
    _state = State::Chase;
    if (a) {
      // Recomputed on every chase step, so nightfall or a slow-down takes effect at once: 4 m/s
      // with a 0.4 multiplier gives 1.6 at night.
      a->speed = enemyData->navSpeed * currentSpeedMultiplier * (WorldTime::isNight ? 1.0f : enemyData->daySpeedMultiplier);
      if (onMesh) a->SetDestination(player);
    }
    // Clearing this stops the attack cycle: a cooldown still running ends with an Attack call that
    // returns early.
    attackMode = false;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", a && glm::length(a->velocity()) > 0.1f);
    Rotating();
  } else if (d > T) {
    _state = State::Idle;
    // onMesh is true only with a non-null agent, so a needs no check of its own.
    if (onMesh && a->hasPath()) a->ResetPath();
    attackMode = false;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    Rotating();
  } else {
    _state = State::Attack;
    // Runs once on entering range; later blows come from AttackTimer. If an earlier cooldown is
    // still running, this Attack does nothing and the timer delivers the first blow.
    if (!attackMode) {
      if (onMesh && a->hasPath()) a->ResetPath();
      attackMode = true;
      Attack();
      SetAnimatorBool("Attack", true);
    }
    SetAnimatorBool("Move", false);
    Rotating();
  }
}

engine::Routine Enemy::CrossLink() {
  _onNavMeshLink = true;
  engine::NavAgent* a = navAgent.Get();
  const engine::OffMeshLinkData link = a->currentOffMeshLinkData();
  engine::GameObject* linkObject = a->currentOffMeshLinkObject();
  const Spline* spline = linkObject ? linkObject->GetComponentInChildren<Spline>() : nullptr;
  const engine::Vector3 p0 = transform()->position();
  // Entered from its end: the spline runs backwards, from here to its start.
  const bool reversed = glm::length(p0 - link.startPos) > glm::length(p0 - link.endPos);
  const engine::Vector3 farEnd = reversed ? link.startPos : link.endPos;
  float elapsed = 0.0f;
  while (elapsed < _jumpDuration) {
    elapsed += engine::Time::deltaTime;
    float t = engine::Mathf::Clamp01(elapsed / _jumpDuration);
    // Progress runs from 1 down to 0 when reversed. At 0.2 s of 0.8 s, t is 0.25 forwards or 0.75
    // backwards, and both lie a quarter of the way from p0.
    if (reversed) t = 1.0f - t;
    engine::Vector3 at;
    if (spline) at = reversed ? spline->CalculatePositionCustomEnd(t, p0) : spline->CalculatePositionCustomStart(t, p0);
    else at = reversed ? glm::mix(farEnd, p0, t) : glm::mix(p0, farEnd, t);  // a link without a path: straight across
    transform()->SetPosition(at);
    co_await engine::EndOfFrame();
  }
  // The agent is fetched again because it may have been destroyed while the routine was suspended.
  if (engine::NavAgent* agent = navAgent.Get()) agent->CompleteOffMeshLink();
  // The flag stays up a little longer, so NavigationUpkeep does not start the same link again
  // right after completion.
  co_await engine::WaitSeconds(0.1f);
  _onNavMeshLink = false;
}

}  // namespace game
