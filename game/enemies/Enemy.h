#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/enemies/EnemyConfig.h"
#include "game/enemies/EnemyPart.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class NavAgent;
class RigidBody;
class Transform;
struct Template;
}  // namespace engine

namespace game {

class EnemyHealthBar;
class EnemyRevolver;
class RagdollBones;

// The behaviour every enemy runs, whatever its kind: its record found by id, the distance
// machine (idle, chase, attack) every physics step in one of two movement modes, the
// attacks with their cooldown, damage with the head-shot factor, the floating health bar,
// and death into a corpse item.
//
// Movement modes: navigation (IsNavMesh, an agent walks it on the navigation mesh and it
// crosses off-mesh links along their splines itself) or rigid body (forces drive it
// straight at the player, with a ground probe, drag, a speed limit and jumps over solid
// obstacles found by its trigger volume).
//
// Hooks: OnEnable / OnDisable (day changes; onDisable), Start (the start sequence, onSpawn),
// Update (ground probe, navigation upkeep, health-bar facing), FixedUpdate (the distance
// machine), OnTriggerStay (jumps). Reads EnemyConfig and its EnemyData, WorldTime::isNight,
// the player through Controller::instance and Player::instance. The fighting side is in
// EnemyCombat.cpp.
class Enemy : public engine::Behaviour {
 public:
  using BodyPart = EnemyPart::BodyPart;

  // Raised once per enemy before its first tick, at its death, and at every deactivation
  // (death and the scene's end included). The spawner counts enemies with them.
  static inline engine::Event<> onSpawn;
  static inline engine::Event<> onDeath;
  static inline engine::Event<> onDisable;

  // --- authored ---
  const EnemyConfig* config = nullptr;  // shared; outlives the enemy
  std::string id;                       // picks the record and the sounds
  engine::Ref<EnemyHealthBar> healthBar;
  engine::Ref<engine::GameObject> healthBarCont;  // hidden until the first hit; faces the camera
  engine::Transform* groundCheckerPoint = nullptr;  // centre of the ground probe (rigid-body mode)
  engine::Ref<EnemyPart> head;                      // not read
  std::vector<engine::Ref<EnemyPart>> bodyParts;    // not read
  const engine::Template* _item = nullptr;          // the corpse left at death
  engine::Ref<engine::Animator> _animator;          // bools "Attack" and "Move"
  engine::Ref<::game::RagdollBones> RagdollBones;   // the live figure's bones
  engine::Ref<EnemyRevolver> Revolver;              // optional: gun visuals of a ranged enemy
  engine::Transform* AttackPoint = nullptr;         // origin of shots
  bool IsNavMesh = true;
  engine::Color highHealthColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color midHealthColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  engine::Color lowHealthColor{1.0f, 0.0f, 0.0f, 1.0f};

  // --- state ---
  const EnemyData* enemyData = nullptr;  // this kind's record, set before the first tick
  float health = 0.0f;
  engine::Vector2 currentVelocity{0.0f};  // smoothed unit direction (x, z) to the player
  bool attackMode = false;
  bool readyAttack = true;
  bool damaged = false;
  engine::RoutineHandle attackTimer;
  float distanceTarget = 0.0f;  // [m] current chase distance
  bool canJump = true;
  bool groundedChangeLock = false;
  bool grounded = false;
  engine::Ref<engine::RigidBody> rb;
  float currentSpeedMultiplier = 1.0f;  // wire slow-down
  engine::Ref<engine::NavAgent> navAgent;  // navigation mode: found or added by the start sequence
  bool _onNavMeshLink = false;
  float _jumpDuration = 0.8f;  // [s] one off-mesh link crossing

  // The machine's state as the dump names it.
  enum class State { Idle, Chase, Attack };
  State state() const { return _state; }
  static const char* StateName(State s);
  // Straight-line distance to the player, or a negative number with no player.
  float DistanceToPlayer() const;
  bool started() const { return _startDone; }
  // The state dump's "enemies": every enemy, asleep ones included.
  static void RegisterDump();
  bool dead() const { return _dead; }
  // Navigation mode: the agent stands on the navigation mesh.
  bool IsOnNavMesh() const;

  // --- operations ---
  void OnDayChanged(bool isNight);
  void ChangeSpeedMultiplier(float speedMultiplier);
  void Damage(float damage, BodyPart bodyPart);
  void UpdateHealthBar();
  void Attack();
  void MeleeAttack();
  void RangeAttack();
  void Death();
  void PlayDeathSound();
  // Rigid-body mode: a jump when the player is in the chase band and `other` is a solid
  // collider that is not an enemy's.
  void JumpControl(engine::Collider& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void StartSequence();
  void GroundCheck();
  void TargetPlayer();     // the machine in rigid-body mode
  void UpdateMovement();   // the machine in navigation mode
  void SetUpNavigation();   // the agent's settings (navigation mode)
  void NavigationUpkeep();  // warp back to the mesh; start a link crossing
  void Move();             // the rigid-body drive
  void Rotating();
  void FaceHealthBar();
  void TryJump();
  void StartCooldown();
  void SetAnimatorBool(const char* name, bool value);
  engine::Routine AttackTimer();
  engine::Routine JumpDelay();
  engine::Routine GroundedCooldown();
  engine::Routine CrossLink();  // one off-mesh link along its spline
  // Where the player stands, false without one.
  bool PlayerPosition(engine::Vector3& out) const;

  State _state = State::Idle;
  bool _startDone = false;
  bool _dead = false;
};

}  // namespace game
