/*
 * Poses a held weapon's model from three animator outputs and builds the states that drive them.
 * Triggers start Attack or Reload, and LateUpdate reads the outputs and has Pose turn them into a
 * local position and rotation. The output names must match in both halves.
 */
#include "game/items/WeaponViewModel.h"

#include "game/items/Item.h"

namespace game {
using engine::Quaternion;
using engine::Vector3;

void WeaponViewModel::Pose(float swing, float recoil, float reload, Vector3& position, Quaternion& rotation) const {
  // The offsets add up, so a kick and a reload can overlap. With the default recoilBack of 0.08, a
  // recoil of 0.5 moves the model 0.04 m along -z.
  position = rest + Vector3(0.0f, -reloadDip * reload, -recoilBack * recoil);
  // Swing and recoil share the x axis: by default a full swing turns it by 70 degrees, a full
  // recoil by -14.
  const Vector3 euler = swingDegrees * swing + Vector3(-recoilDegrees * recoil, 0.0f, reloadDegrees * reload);
  rotation = engine::EulerToQuaternion(euler);
}

void WeaponViewModel::LateUpdate() {
  engine::GameObject* m = model.Get();
  if (!m) return;
  Item* it = item.Get();
  const bool inHand = it && it->inInventory && it->inentoryHandHold;
  // These values stand when the weapon is out of the hand or has no animator, so the model returns
  // to rest instead of keeping its last pose.
  Vector3 p = rest;
  Quaternion r(1, 0, 0, 0);
  if (inHand && animator)
    Pose(animator->GetFloat("swing"), animator->GetFloat("recoil"), animator->GetFloat("reload"), p, r);
  m->transform()->SetLocalPosition(p);
  m->transform()->SetLocalRotation(r);
}

void BuildWeaponAnimator(engine::Animator& a, bool melee, float attackSeconds, float reloadSeconds) {
  using State = engine::Animator::State;
  using Transition = engine::Animator::Transition;
  // Idle names all three outputs, so coming back to it clears whatever Attack or Reload raised.
  a.AddState(State{.name = "Idle", .length = 1.0f, .outputs = {{"swing", 0.0f}, {"recoil", 0.0f}, {"reload", 0.0f}}, .blendTime = 0.25f});
  if (melee) {
    // Wind up and strike in the first part, then come back.
    a.AddState(State{.name = "Attack", .length = attackSeconds, .loop = false, .outputs = {{"swing", 1.0f}}, .blendTime = attackSeconds});
  } else {
    a.AddState(State{.name = "Attack", .length = 0.08f, .loop = false, .outputs = {{"recoil", 1.0f}}, .blendTime = 0.05f});
  }
  a.AddState(State{.name = "Reload", .length = reloadSeconds, .loop = false, .outputs = {{"reload", 1.0f}}, .blendTime = 0.3f});
  a.AddTransition(Transition{.from = "", .to = "Attack", .parameter = "Attack", .trigger = true});
  a.AddTransition(Transition{.from = "", .to = "Reload", .parameter = "Reload", .trigger = true});
  // Attack and Reload do not loop; these two lead back to Idle at their end without a trigger.
  a.AddTransition(Transition{.from = "Attack", .to = "Idle", .atEnd = true});
  a.AddTransition(Transition{.from = "Reload", .to = "Idle", .atEnd = true});
}

}  // namespace game
