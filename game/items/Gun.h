#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/items/GunConfig.h"
#include "game/items/Item.h"

namespace game {

// Base of the firearms (revolver, shotgun, rifle). Each gun has its own magazine, filled on
// its first activation; spare bullets sit in one pool per kind, shared by every gun of that
// kind (the kinds' static globalBullets). A shot is one instant ray from the screen centre
// whose damage falls off linearly to minDamage at maxDistanceAttack; a tracer flies from the
// muzzle to the point hit (or the ray's end) and a hit effect is left where it struck.
// Reloading (the reload key or button) moves bullets from the pool after rechargeTime;
// unselecting or dropping the gun mid-reload completes it at once.
// Hooks: OnEnable / OnDisable (the reload button), Update (the reload key), OnInitialize
// (fills the magazine), OnSelect / OnUnSelect / OnDrop (the bullets label "{0}/{1}" and
// Bullets::onChangeBullets while selected, timers), OnUse (fires), OnDestroy. Reads GunConfig (guns.json) and
// the reload key of ControllerConfig.
class Gun : public Item {
 public:
  // --- authored ---
  GunConfig config;
  engine::Ref<engine::Animator> animator;  // triggers "Attack" and "Reload"

  // Spare bullets available to this gun: its kind's pool.
  virtual int bullets() const = 0;
  virtual void SetBullets(int value) = 0;
  virtual int magazineCapacity() const { return data().magazineCapacity; }
  virtual float rechargeTime() const { return data().rechargeTime; }
  virtual float shootDelay() const { return data().shootDelay; }

  // Bullets in the magazine and no reload running.
  virtual bool CanAttack() { return magazineBullets > 0 && !lockShoot; }
  // Selected, no reload running, bullets in the pool and room in the magazine.
  virtual bool NeedToRecharge() { return bulletsTextActive && !lockShoot && bullets() > 0 && magazineBullets < magazineCapacity(); }

  void OnUse() override;
  void OnSelect() override;
  void OnUnSelect() override;
  void OnDrop() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInitialize() override;
  void Update() override;
  void OnDestroy() override;

  // Damage of a hit `distance` metres from the ray's origin: maxDamage at 0, falling
  // linearly to minDamage at maxDistanceAttack and beyond.
  static float DamageAt(const GunConfig::GunData& data, float distance);

  // --- state, for the dump and tests ---
  int magazine() const { return magazineBullets; }
  bool locked() const { return lockShoot; }
  bool waitingForShot() const { return delayForShot; }
  bool listening() const { return bulletsTextActive; }
  int shotsFired() const { return _shots; }
  // The kind's record.
  virtual const GunConfig::GunData& data() const = 0;
  // Where tracers start (the muzzle), and the templates a shot spawns.
  engine::Ref<engine::GameObject> _shootPoint;
  const engine::Template* bulletViewTemplate = nullptr;
  const engine::Template* _hitParticle = nullptr;
  engine::Ref<engine::ParticleSystem> _gunFireParticle;  // the muzzle flash

 protected:
  virtual void Shot() = 0;
  // Starts a reload: the "Reload" trigger, the button hidden, shots locked until the
  // transfer after rechargeTime.
  virtual void StartRecharge();
  // The ray of one shot from the screen centre, its damage, tracer and hit effect; with
  // `logHits`, "hit: " and the name of what it struck.
  void FireRay(bool logHits);
  // Damages the enemy part on the hit collider's own object, if there is one.
  virtual void TryDamage(const engine::RaycastHit& hit, float damage);
  void CreateBulletView(const engine::Vector3& hitPosition, bool isHit, const engine::Vector3& hitNormal);

  int magazineBullets = 0;

 private:
  engine::Routine ShotDelay();
  engine::Routine Reload();
  void Recharge();
  void KillTimers();
  void UpdateBulletsText();
  void StopListening();
  void OnReloadButton();
  // An ammunition box filled a pool (Bullets::onChangeBullets).
  void OnAddBullets();

  bool lockShoot = false;
  bool delayForShot = false;
  bool bulletsTextActive = false;
  engine::RoutineHandle _reloadTimer;
  engine::RoutineHandle _shotDelayTimer;
  int _shots = 0;
};

}  // namespace game
