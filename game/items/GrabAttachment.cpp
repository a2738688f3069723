#include "game/items/GrabAttachment.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameLayers.h"

namespace game {

void GrabAttachment::FixedUpdate() {
  if (engine::RigidBody* b = body.Get(); b && !b->isKinematic) b->WakeUp();
  if (!_placed && !_stepped) {
    _stepped = true;  // the joint is built in the physics step that follows
    return;
  }
  transform()->SetLocalPosition(ClearPosition());
  if (_placed) return;
  if (setRotation) transform()->SetLocalRotation(localRotation);
  _placed = true;
}

engine::Vector3 GrabAttachment::ClearPosition() const {
  const engine::Transform* camera = transform()->parent();
  if (!camera || glm::length(localPosition) < 1e-4f) return localPosition;
  const engine::Vector3 origin = camera->position();
  const engine::Vector3 direction = camera->TransformPoint(localPosition) - origin;
  // What a held item cannot pass: the world's solid geometry and the train. Items, the
  // player and trigger volumes do not count.
  const engine::LayerMask solid = engine::LayerMask::Of(engine::Layer::Default) | Layer::Ground | Layer::Train;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, direction, hit, glm::length(direction) + clearance, solid,
                                engine::QueryTriggerInteraction::Ignore))
    return localPosition;
  const float worldLength = glm::length(direction);
  const float keep = std::max(hit.distance - clearance, minDistance);
  return keep >= worldLength ? localPosition : localPosition * (keep / worldLength);
}

}  // namespace game
