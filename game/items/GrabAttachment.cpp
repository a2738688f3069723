#include "game/items/GrabAttachment.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace game {

void GrabAttachment::FixedUpdate() {
  if (engine::RigidBody* b = body.Get(); b && !b->isKinematic) b->WakeUp();
  if (_placed) return;
  if (!_stepped) {
    _stepped = true;  // the joint is built in the physics step that follows
    return;
  }
  transform()->SetLocalPosition(localPosition);
  if (setRotation) transform()->SetLocalRotation(localRotation);
  _placed = true;
}

}  // namespace game
