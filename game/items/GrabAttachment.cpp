#include "game/items/GrabAttachment.h"

#include "engine/core/GameObject.h"

namespace game {

void GrabAttachment::FixedUpdate() {
  if (_placed) return;
  if (!_stepped) {
    _stepped = true;  // the joint is built in the physics step that follows
    return;
  }
  transform()->SetLocalPosition(localPosition);
  if (setRotation) transform()->SetLocalRotation(localRotation);
  _placed = true;
  SetEnabled(false);
}

}  // namespace game
