/*
 * Carries the bottle from hand to fire with one flag between the two events. OnUse drops it,
 * pushes it along the aim and sets droppedUsed; OnCollisionEnter calls DoFire only while that flag
 * is set.
 */
#include "game/items/Molotov.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/AudioManager.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"

namespace game {
using engine::Vector3;

void Molotov::OnUse() {
  Inventory* inv = Inventory::instance;
  if (inv) {
    inv->DropItem();
    if (engine::ui::Label* l = inv->itemNameText.Get()) l->gameObject()->SetActive(false);
    if (engine::ui::Label* l = inv->itemTagsText.Get()) l->gameObject()->SetActive(false);
  }
  deathMark = true;
  const engine::Ray ray = Grabber::GetRay();
  SetRefs();
  // The push follows DropItem, so it acts on a bottle that has already left the inventory. As an
  // impulse, it changes the speed by dropForce divided by the body's mass.
  if (engine::RigidBody* body = rb.Get())
    body->AddForce(ray.direction * config.molotovData.dropForce, engine::ForceMode::Impulse);
  droppedUsed = true;
  if (AudioManager* audio = AudioManager::Instance) {
    audio->PlayMolotovBreak();
    audio->PlayMolotovSwing();
  }
}

void Molotov::OnCollisionEnter(const engine::Collision&) {
  if (droppedUsed) DoFire();
}

void Molotov::DoFire() {
  // The search for ground starts at the bottle's own position; the collision's contact data is not
  // used.
  const Vector3 at = transform()->position();
  engine::RaycastHit hit;
  // Trigger volumes (zones, other fires) are no ground to burn on.
  const Vector3 point = engine::Physics::Raycast(at, Vector3(0.0f, -1.0f, 0.0f), hit, engine::Physics::Infinity,
                                                 engine::LayerMask::DefaultRaycastLayers(),
                                                 engine::QueryTriggerInteraction::Ignore)
                            ? hit.point
                            : at;
  if (fireAreaTemplate) {
    // The template's own rotation: the fire lies level whatever the bottle hit.
    engine::Instantiate(*fireAreaTemplate, point + Vector3(0.0f, config.molotovData.yCorrect, 0.0f),
                        engine::Quaternion(1, 0, 0, 0));
  }
  // Cleared before the destroy, so a further contact reported while the object is still around
  // cannot light a second fire.
  droppedUsed = false;
  RootDestroy();
}

}  // namespace game
