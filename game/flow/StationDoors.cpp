#include "game/flow/StationDoors.h"

namespace game {

void StationDoors::LateUpdate() {
  const engine::Animator* a = doorsAnim.Get();
  if (!a) return;
  const float swing = openAngle * a->GetFloat("open");
  // Both leaves turn away from the hall (towards -z), the left one up from 0, the right one down from 180.
  if (auto* l = leftLeaf.Get()) l->transform()->SetLocalEulerAngles({0, swing, 0});
  if (auto* r = rightLeaf.Get()) r->transform()->SetLocalEulerAngles({0, 180.0f - swing, 0});
}

}  // namespace game
