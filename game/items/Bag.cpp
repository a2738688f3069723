/*
 * Stashes items as inactive objects in a list and brings the newest back by placing and
 * reactivating it. OnUse leads to PutToBag, which gets its item from the Grabber, while
 * OnSpecialUse leads to DiscardFromBag, which aims along the Grabber's ray. Both refresh the label
 * and can move the tutorial's coal steps.
 */
#include "game/items/Bag.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"
#include "game/tutorial/Tutorial.h"

namespace game {
using Step = Tutorial::TutorialStep;

// The bag keeps none of the item machinery: no body, no highlight, no physics switches.
void Bag::Start() {}
void Bag::OnTake() {}
void Bag::OnHoverEnter() {}
void Bag::OnHoverExit() {}
void Bag::SetActivePhysics(bool) {}
void Bag::CancelForce() {}
void Bag::OnTriggerEnter(engine::Collider&) {}
void Bag::OnTriggerExit(engine::Collider&) {}
bool Bag::CanDrop() { return false; }
void Bag::OnUse() { PutToBag(); }
void Bag::OnSpecialUse() { DiscardFromBag(); }

void Bag::OnFirstPosing() {
  engine::GameObject* panel = localCanvas.Get();
  if (!panel || !Inventory::instance || !Inventory::instance->itemPoint || !Controller::instance ||
      !Controller::instance->cam)
    return;
  const engine::Vector3 d =
      Controller::instance->cam->position() - Inventory::instance->itemPoint->transform()->position();
  engine::Vector2 flat(d.x, d.z);
  // Normalizing a vector of almost no length would divide by zero, which happens when the camera
  // is straight above or below the point.
  flat = glm::length(flat) > 0.00001f ? glm::normalize(flat) : engine::Vector2(0.0f);
  // flat.y holds the z offset. A camera towards -z gives atan2(0, 1) and a yaw of 0; one towards
  // +x gives 90 degrees and a yaw of -90. The factor turns radians into degrees.
  panel->transform()->SetEulerAngles(engine::Vector3(0.0f, -std::atan2(flat.x, -flat.y) * 57.29578f, 0.0f));
}

void Bag::PutToBag() {
  if (static_cast<int>(items.size()) >= config.maxCount) return;
  Item* item = nullptr;
  if (!Grabber::instance || !Grabber::instance->TryPutToBag(item) || !item) return;
  // A pinned item is unpinned and detached before it is stored, so it comes out later with a
  // moving body and no tie to its old parent.
  if (item->isFreeze) {
    item->Freeze(false);
    item->transform()->SetParent(nullptr);
  }
  item->trainCollision = false;
  item->SetActive(false);
  items.emplace_back(item);
  UpdateCountText();
  engine::Log::Info("put to bag");
  if (item->itemName == "Coal" && Tutorial::TutorialState() == Step::GrabCoal && Tutorial::Instance) {
    engine::Log::Info("next step");
    Tutorial::Instance->NextStep(1);
  }
}

void Bag::DiscardFromBag() {
  // Stashed items can be destroyed while they wait (a scene reset); skip the empty handles.
  while (!items.empty() && !items.back()) items.pop_back();
  if (items.empty()) return;
  const engine::Ray ray = Grabber::GetRay();
  Item* item = items.back().Get();
  if (Controller::instance && Controller::instance->cam) item->transform()->SetRotation(Controller::instance->cam->rotation());
  item->trainCollision = false;
  engine::RaycastHit hit;
  const engine::LayerMask mask = Grabber::instance ? Grabber::instance->dragCollisionsMask : engine::LayerMask::DefaultRaycastLayers();
  // The item lands on the first surface within reach, or at the full reach when the ray meets
  // nothing, 1.25 m ahead by default.
  if (engine::Physics::Raycast(ray, hit, config.maxDistanceDrop, mask)) item->transform()->SetPosition(hit.point);
  else item->transform()->SetPosition(ray.origin + ray.direction * config.maxDistanceDrop);
  item->SetActive(true);
  items.pop_back();
  UpdateCountText();
  // The item has already left the list, so only the remaining ones are searched. Taking out one of
  // two coals changes nothing; taking out the last one moves the tutorial back a step.
  bool coalLeft = false;
  for (auto& r : items)
    if (r && r->itemName == "Coal") coalLeft = true;
  if (!coalLeft && item->itemName == "Coal" && Tutorial::TutorialState() == Step::FillTrainWithCoal && Tutorial::Instance)
    Tutorial::Instance->PreviousStep();
}

void Bag::UpdateCountText() {
  if (engine::ui::WorldLabel* label = countText.Get())
    label->text = std::to_string(items.size()) + "/" + std::to_string(config.maxCount);
}

}  // namespace game
