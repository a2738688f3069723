/*
 * Runs an enemy from spawn through idling, chasing and attacking the player, with two ways of
 * moving. StartSequence looks up the enemy's data and sets _startDone, which gates the per-frame
 * and physics work. Without a nav mesh, each physics step compares the player's distance with two
 * radii, picks a state, and pushes and turns the rigid body; touching obstacles can trigger a
 * jump. On a nav mesh that steering, the ground check and the jumps are skipped. Day and night
 * rescale the chase radius and speed.
 */
#include "game/enemies/Enemy.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/core/GameLayers.h"
#include "game/player/Controller.h"
#include "game/world/WorldTime.h"

namespace game {
namespace {
// Horizontal unit vector along (x, z), or zero when it is 1e-5 long or less.
engine::Vector2 Unit2(engine::Vector2 v) {
  // The length test avoids dividing by zero when the enemy stands right above or below its target.
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-5f ? v / len : engine::Vector2(0.0f);
}
}  // namespace

const char* Enemy::StateName(State s) {
  switch (s) {
    case State::Idle: return "idle";
    case State::Chase: return "chase";
    case State::Attack: return "attack";
  }
  return "";
}

// On false, `out` is left untouched, so callers must test the result before using it.
bool Enemy::PlayerPosition(engine::Vector3& out) const {
  if (!Controller::instance) return false;
  out = Controller::instance->transform()->position();
  return true;
}

// The -1 means there is no player, which no real distance can equal; JumpControl tests for it.
// Height counts here, unlike in Move and Rotating.
float Enemy::DistanceToPlayer() const {
  engine::Vector3 p;
  if (!PlayerPosition(p)) return -1.0f;
  return glm::length(p - transform()->position());
}

void Enemy::Awake() {}

void Enemy::RegisterDump() {
  // The callback captures nothing and searches for enemies each time it runs, so spawns and
  // removals need no bookkeeping.
  engine::StateDump::Register("enemies", [](nlohmann::json& j) {
    // Set up front so that a scene without enemies dumps an empty array and not null.
    j = nlohmann::json::array();
    std::vector<Enemy*> all;
    engine::FindObjectsOfType(all, true);
    for (Enemy* e : all) {
      const engine::Vector3 p = e->transform()->position();
      j.push_back({{"id", e->id},
                   {"type", e->gameObject()->name},
                   {"position", {p.x, p.y, p.z}},
                   {"state", StateName(e->_state)},
                   {"health", e->health},
                   {"distanceTarget", e->distanceTarget},
                   {"onNavMesh", e->IsOnNavMesh()},
                   {"onLink", e->_onNavMeshLink},
                   {"active", e->isActiveAndEnabled()},
                   {"readyAttack", e->readyAttack},
                   {"attackMode", e->attackMode},
                   {"damaged", e->damaged}});
    }
  });
}

// The event is static and outlives this enemy, so OnDisable has to remove the handler again.
void Enemy::OnEnable() { WorldTime::onDayChanged.Add(this, &Enemy::OnDayChanged); }

void Enemy::OnDisable() {
  if (onDisable.Count() > 0) onDisable.Raise();
  WorldTime::onDayChanged.Remove(this, &Enemy::OnDayChanged);
}

void Enemy::Start() { StartSequence(); }

void Enemy::StartSequence() {
  enemyData = config ? config->Find(id) : nullptr;
  if (!enemyData) {
    // Every template's id must have a record; without one the enemy cannot start.
    engine::Log::Error("Enemy '" + id + "': no EnemyData with this id");
    // Leaving here keeps _startDone unset. Code behind that gate can therefore use config and
    // enemyData without null checks.
    SetEnabled(false);
    return;
  }
  // A record of 20 with a day multiplier of 0.5 gives a chase radius of 10 by day and 20 at night.
  // OnDayChanged repeats the sum from the record, so the factor does not build up over several
  // days.
  distanceTarget = enemyData->distanceTarget * (WorldTime::isNight ? 1.0f : enemyData->dayTargetDistanceMultiplier);
  rb = GetComponent<engine::RigidBody>();
  if (engine::RigidBody* body = rb.Get()) {
    if (IsNavMesh) {
      // A kinematic body ignores forces and gravity, so physics does not pull against the
      // navigation.
      body->isKinematic = true;
      body->useGravity = false;
      body->interpolation = false;
    } else {
      body->useGravity = true;
      body->isKinematic = false;
      body->interpolation = true;
    }
  }
  SetUpNavigation();
  _startDone = true;
  // Raised before health is filled in, so a health value set by a listener is overwritten on the
  // next line.
  onSpawn.Raise();
  health = enemyData->health;
  UpdateHealthBar();
}

void Enemy::OnDayChanged(bool isNight) {
  // The handler is attached in OnEnable, before Start has fetched the record, so a change can
  // arrive while it is still null.
  if (!enemyData) return;
  distanceTarget = enemyData->distanceTarget * (isNight ? 1.0f : enemyData->dayTargetDistanceMultiplier);
}

// Replaces the earlier multiplier instead of stacking with it; Move reads the value at its next
// step.
void Enemy::ChangeSpeedMultiplier(float speedMultiplier) { currentSpeedMultiplier = speedMultiplier; }

void Enemy::SetAnimatorBool(const char* name, bool value) {
  if (engine::Animator* a = _animator.Get()) a->SetBool(name, value);
}

// ---- per frame ----

void Enemy::Update() {
  if (!_startDone) return;
  GroundCheck();
  NavigationUpkeep();
  FaceHealthBar();
}

void Enemy::GroundCheck() {
  // groundedChangeLock holds the result just after a jump, when the sphere may still touch the
  // ground and would mark the enemy as grounded again. Drag also keeps its last value meanwhile.
  if (IsNavMesh || groundedChangeLock || !groundCheckerPoint || !Controller::instance) return;
  grounded = engine::Physics::CheckSphere(groundCheckerPoint->position(), config->groundCheckRadius,
                                          Controller::instance->entityConfig.groundMask,
                                          engine::QueryTriggerInteraction::Ignore);
  if (engine::RigidBody* body = rb.Get()) body->drag = grounded ? config->groundDrag : 0.0f;
}

void Enemy::FaceHealthBar() {
  engine::GameObject* cont = healthBarCont.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!cont || !cam) return;
  engine::Transform* t = cont->transform();
  const engine::Vector3 toCamera = cam->transform()->position() - t->position();
  // A direction of almost no length gives no usable rotation, so the bar keeps the one it has.
  if (glm::length(toCamera) <= 1e-5f) return;
  // Look at the camera, then a half turn about the own vertical axis: the container's -z
  // (the side its strip is drawn on) points at the camera.
  t->SetRotation(engine::LookRotation(toCamera) * engine::EulerToQuaternion({0.0f, 180.0f, 0.0f}));
}

// ---- per physics step ----

void Enemy::FixedUpdate() {
  if (!_startDone) return;
  TargetPlayer();
  UpdateMovement();
}

void Enemy::TargetPlayer() {
  if (IsNavMesh) return;
  engine::Vector3 player;
  if (!PlayerPosition(player)) return;
  const float d = glm::length(player - transform()->position());
  const float R = enemyData->damageRadius, T = distanceTarget;
  // With R = 2 and T = 10, distances 2 to 10 chase, 12 idles and 1 attacks; both edges belong to
  // the chase.
  if (d >= R && d <= T) {
    _state = State::Chase;
    Move();
    attackMode = false;
    SetAnimatorBool("Attack", false);
    Rotating();
    SetAnimatorBool("Move", true);
  } else if (d > T) {
    _state = State::Idle;
    attackMode = false;
    SetAnimatorBool("Attack", false);
    Rotating();
    SetAnimatorBool("Move", false);
  } else {
    _state = State::Attack;
    // attackMode is a latch: Attack runs once on entering the radius, and the other two branches
    // clear it so the next entry attacks again.
    if (!attackMode) {
      attackMode = true;
      Attack();
      SetAnimatorBool("Attack", true);
    }
    Rotating();
    SetAnimatorBool("Move", false);
  }
}

void Enemy::Move() {
  engine::RigidBody* body = rb.Get();
  engine::Vector3 player;
  if (!body || !PlayerPosition(player)) return;
  const engine::Vector3 here = transform()->position();
  const engine::Vector2 u = Unit2({player.x - here.x, player.z - here.z});
  // The factors multiply: speed 5, day factor 0.5 and air factor 0.4 give s = 1, so a force of 10.
  float s = enemyData->speed * currentSpeedMultiplier;
  if (!WorldTime::isNight) s *= enemyData->daySpeedMultiplier;
  if (!grounded) s *= config->airSpeedMultiplier;
  body->AddForce(engine::Vector3(u.x, 0.0f, u.y) * s * 10.0f, engine::ForceMode::Force);
  const engine::Vector3 v = body->velocity();
  const engine::Vector2 h(v.x, v.z);
  if (glm::length(h) > s * config->airLimitMiltiplier) {
    const engine::Vector2 limited = Unit2(h) * config->airSpeedMultiplier;
    body->SetVelocity({limited.x, v.y, limited.y});
  }
}

void Enemy::Rotating() {
  engine::Vector3 player;
  if (!PlayerPosition(player)) return;
  const engine::Vector3 here = transform()->position();
  const engine::Vector2 offset(player.x - here.x, player.z - here.z);
  // The share of the turn made in this step: rotationSpeed 5 at a 0.02 s step gives 0.1. The clamp
  // stops a large value from overshooting the target direction.
  const float k = engine::Mathf::Clamp01(config->rotationSpeed * engine::Time::fixedDeltaTime);
  // Despite the name this holds a smoothed facing direction of unit length. The offset is not
  // normalised, so a distant player turns the enemy faster than a near one.
  currentVelocity = Unit2(currentVelocity + (offset - currentVelocity) * k);
  // A facing of +x gives -90 and a facing of -z gives 0, the same formula as
  // MathExtra::DirToSheerAngle.
  const float yaw = -57.29578f * std::atan2(currentVelocity.x, -currentVelocity.y);
  transform()->SetRotation(engine::EulerToQuaternion({0.0f, yaw, 0.0f}));
}

// ---- jumps (rigid-body mode) ----

void Enemy::OnTriggerStay(engine::Collider& other) {
  if (_startDone && !IsNavMesh) JumpControl(other);
}

void Enemy::JumpControl(engine::Collider& other) {
  const float d = DistanceToPlayer();
  if (d < 0.0f || !enemyData) return;
  // The same band as the chase in TargetPlayer, so an idle or attacking enemy does not jump.
  if (d < enemyData->damageRadius || d > distanceTarget) return;
  // Other enemies and trigger volumes are not obstacles to hop over.
  if (other.gameObject()->layer == static_cast<int>(Layer::Enemy) || other.isTrigger) return;
  TryJump();
}

void Enemy::TryJump() {
  if (!grounded || !canJump) return;
  // Cleared together with setting the lock, so the next GroundCheck cannot undo it. Two timers
  // then run side by side: with a cooldown of 0.2 s and a jump delay of 1.5 s, ground checks
  // resume at 0.2 s, but another jump has to wait for 1.5 s and for ground contact.
  grounded = false;
  groundedChangeLock = true;
  if (engine::RigidBody* body = rb.Get()) body->AddForce({0.0f, enemyData->jumpForce, 0.0f}, engine::ForceMode::Impulse);
  canJump = false;
  StartRoutine(JumpDelay());
  StartRoutine(GroundedCooldown());
}

engine::Routine Enemy::JumpDelay() {
  co_await engine::WaitSeconds(enemyData->jumpDelay);
  canJump = true;
}

engine::Routine Enemy::GroundedCooldown() {
  co_await engine::WaitSeconds(config->groundedCooldown);
  groundedChangeLock = false;
}

}  // namespace game
