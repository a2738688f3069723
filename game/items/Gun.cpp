/*
 * Drives a gun through two flags, lockShoot for a running reload and delayForShot for the gap
 * between shots, each cleared by a timed routine. OnUse checks both and fires through the kind's
 * Shot, for which FireRay offers the ray, damage and tracer. The reload button and key both lead
 * to StartRecharge, and Recharge then moves bullets from the pool to the magazine. Unselecting,
 * dropping and disabling pass through KillTimers, so neither flag outlasts its routine there.
 */
#include "game/items/Gun.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/items/BulletView.h"
#include "game/items/Bullets.h"
#include "game/items/WeaponHits.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"

namespace game {
using engine::Vector3;

namespace {
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
// Null without an inventory or a label; Show and UpdateBulletsText both accept that.
engine::ui::Label* BulletsLabel() { return Inventory::instance ? Inventory::instance->bulletsText.Get() : nullptr; }
}  // namespace

// With maxDamage 20, minDamage 0 and maxDistanceAttack 100, a hit at 25 m gives t = 0.25 and 15
// damage. A range of zero or less counts as full distance, which yields minDamage and avoids the
// division.
float Gun::DamageAt(const GunConfig::GunData& data, float distance) {
  const float t = data.maxDistanceAttack > 0.0f ? std::clamp(distance / data.maxDistanceAttack, 0.0f, 1.0f) : 1.0f;
  return data.maxDamage + (data.minDamage - data.maxDamage) * t;
}

// ------------------------------------------------------------------ lifecycle

void Gun::OnInitialize() {
  Item::OnInitialize();
  // Item::OnEnable reaches this on the first enable only, so switching the gun off and on does not
  // refill the magazine.
  magazineBullets = data().magazineCapacity;
}

void Gun::OnEnable() {
  Item::OnEnable();
  if (Inventory::instance)
    if (engine::ui::Button* b = Inventory::instance->reloadGunButton.Get()) b->onClick.Add(this, &Gun::OnReloadButton);
}

void Gun::OnDisable() {
  Item::OnDisable();
  if (Inventory::instance)
    if (engine::ui::Button* b = Inventory::instance->reloadGunButton.Get()) b->onClick.Remove(this, &Gun::OnReloadButton);
  // Deactivation stops the timers' routines without finishing them; a reload cut off so
  // would leave the gun locked for good, so it completes here as on unselect.
  KillTimers();
}

// The button is shared by the enabled guns. NeedToRecharge, as defined here, is false for a gun
// that is not selected, so only the one in hand answers the press.
void Gun::OnReloadButton() {
  if (NeedToRecharge()) StartRecharge();
}

void Gun::Update() {
  if (Controller* c = Controller::instance)
    if (c->config.reloadGun != engine::KeyCode::None && engine::Input::GetKeyDown(c->config.reloadGun) && NeedToRecharge())
      StartRecharge();
}

// ------------------------------------------------------------------ selection

void Gun::OnSelect() {
  Item::OnSelect();
  // Keeps a repeated select, with no unselect between, from adding the handler twice.
  if (!bulletsTextActive) {
    Bullets::onChangeBullets.Add(this, &Gun::OnAddBullets);
    bulletsTextActive = true;
  }
  Show(BulletsLabel(), true);
  // Has to follow the flag being set, since UpdateBulletsText returns early while it is false.
  UpdateBulletsText();
}

void Gun::OnAddBullets() { UpdateBulletsText(); }

void Gun::StopListening() {
  if (bulletsTextActive) {
    Bullets::onChangeBullets.Remove(this, &Gun::OnAddBullets);
    bulletsTextActive = false;
  }
  Show(BulletsLabel(), false);
}

void Gun::OnDestroy() {
  // A gun destroyed in the hand (never unselected) must not stay on the static event.
  if (bulletsTextActive) Bullets::onChangeBullets.Remove(this, &Gun::OnAddBullets);
  bulletsTextActive = false;
  Item::OnDestroy();
}

void Gun::OnUnSelect() {
  Item::OnUnSelect();
  // Listening stops first, so when KillTimers completes a reload, the label update inside Recharge
  // does nothing for a gun that has left the hand.
  StopListening();
  KillTimers();
}

void Gun::OnDrop() {
  Item::OnDrop();
  StopListening();
  KillTimers();
}

void Gun::UpdateBulletsText() {
  if (!bulletsTextActive) return;
  if (engine::ui::Label* l = BulletsLabel()) l->text = std::to_string(magazineBullets) + "/" + std::to_string(bullets());
}

// ------------------------------------------------------------------ firing

void Gun::OnUse() {
  // A press during a reload or between two shots is dropped, not queued.
  if (magazineBullets <= 0 || lockShoot || delayForShot) return;
  delayForShot = true;
  _shotDelayTimer = StartRoutine(ShotDelay());
  if (animator) animator->SetTrigger("Attack");
  // Shot runs before the magazine is reduced, so the kind's code still sees the bullet being fired
  // in magazineBullets. One call costs one bullet, however many rays it casts.
  Shot();
  ++_shots;
  if (_gunFireParticle) _gunFireParticle->Play();
  --magazineBullets;
  UpdateBulletsText();
}

engine::Routine Gun::ShotDelay() {
  co_await engine::WaitSeconds(shootDelay());
  _shotDelayTimer = {};
  delayForShot = false;
}

void Gun::FireRay(bool logHits) {
  const GunConfig::GunData& d = data();
  const engine::Ray ray = Grabber::GetRay();
  engine::RaycastHit hit;
  // A millimetre over the length: the physics library leaves out a surface lying exactly at
  // the ray's end, and a target at maxDistanceAttack must still take minDamage.
  if (engine::Physics::Raycast(ray, hit, d.maxDistanceAttack + 1e-3f, config.enemyMask,
                               engine::QueryTriggerInteraction::Ignore)) {
    if (logHits) engine::Log::Info("hit: " + hit.collider->gameObject()->name);
    // The distance counts from the origin of the grabber's ray, not from the muzzle, which matters
    // only to the tracer.
    TryDamage(hit, DamageAt(d, hit.distance));
    CreateBulletView(hit.point, true, hit.normal);
  } else {
    // A miss still sends a tracer to the end of the ray. The zero normal is not read, because
    // isHit is false.
    CreateBulletView(ray.origin + ray.direction * d.maxDistanceAttack, false, Vector3(0.0f));
  }
}

void Gun::TryDamage(const engine::RaycastHit& hit, float damage) { DamagePartOf(hit.collider, damage); }

void Gun::CreateBulletView(const Vector3& hitPosition, bool isHit, const Vector3& hitNormal) {
  // A gun without a muzzle point starts its tracers at its own position.
  const Vector3 from = _shootPoint ? _shootPoint->transform()->position() : transform()->position();
  if (bulletViewTemplate) {
    engine::GameObject* tracer = engine::Instantiate(*bulletViewTemplate, from, engine::Quaternion(1, 0, 0, 0));
    if (auto* view = tracer->GetComponent<BulletView>()) view->Init(hitPosition);
  }
  if (isHit && _hitParticle) engine::Instantiate(*_hitParticle, hitPosition, engine::LookRotation(hitNormal));
}

// ------------------------------------------------------------------ reloading

void Gun::StartRecharge() {
  if (animator) animator->SetTrigger("Reload");
  if (Inventory::instance) Show(Inventory::instance->reloadGunButton.Get(), false);
  lockShoot = true;
  // Callers check NeedToRecharge first. Starting a second reload during the first would overwrite
  // this handle, and the earlier routine could no longer be stopped.
  _reloadTimer = StartRoutine(Reload());
}

engine::Routine Gun::Reload() {
  co_await engine::WaitSeconds(rechargeTime());
  _reloadTimer = {};
  Recharge();
}

void Gun::Recharge() {
  // With capacity 6, 2 loaded and 3 in the pool, need is 4, so all 3 move and the result is 5 and
  // 0. With 10 in the pool, 4 move and the result is 6 and 6. A full magazine takes nothing.
  const int need = magazineCapacity() - magazineBullets;
  const int pool = bullets();
  if (pool < need) {
    magazineBullets += pool;
    SetBullets(0);
  } else if (need > 0) {
    magazineBullets += need;
    SetBullets(pool - need);
  }
  // Released on every path, even when no bullet moved; otherwise the gun could not fire again.
  lockShoot = false;
  UpdateBulletsText();
}

void Gun::KillTimers() {
  // The flags, not the handles, say what is pending: on deactivation the routines are
  // already gone.
  if (lockShoot) {
    // The routine is stopped before Recharge is called here, so the same reload cannot transfer
    // bullets a second time when its wait ends.
    if (_reloadTimer.IsRunning()) StopRoutine(_reloadTimer);
    _reloadTimer = {};
    Recharge();
  }
  if (delayForShot) {
    if (_shotDelayTimer.IsRunning()) StopRoutine(_shotDelayTimer);
    _shotDelayTimer = {};
    delayForShot = false;
  }
}

}  // namespace game
