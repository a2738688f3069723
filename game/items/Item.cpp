/*
 * Implements what items have in common: hover feedback, being taken and put down, pinning, and the
 * switch between loose physics and the hand. Taking a grab item ties it by a spring joint to a
 * point carried by the camera, and OnPut or OnDestroy removes that point; other items have their
 * physics switched off instead. OnTake and OnPut change the layer, the joint and the grabbing flag
 * together. SetRefs looks up the body and outline once, and several methods call it first so that
 * they work even before Start.
 */
#include "game/items/Item.h"

#include <algorithm>
#include <cmath>

#include <limits>
#include <string>

#include "game/core/GameLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Outline.h"
#include "game/audio/AudioManager.h"
#include "game/items/Bag.h"
#include "game/items/GrabAttachment.h"
#include "game/items/WireEffect.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"
#include "game/tutorial/Tutorial.h"

namespace game {
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Step = Tutorial::TutorialStep;

// A value outside the listed types gives an empty string, not null. As the switch has no default,
// a compiler can warn when a new type is left without a name.
const char* Item::ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Bag: return "Bag";
    case ItemType::Revolver: return "Revolver";
    case ItemType::Shotgun: return "Shotgun";
    case ItemType::Riffle: return "Riffle";
    case ItemType::RevolverBullets: return "RevolverBullets";
    case ItemType::ShotgunBullets: return "ShotgunBullets";
    case ItemType::RiffleBullets: return "RiffleBullets";
    case ItemType::Shovel: return "Shovel";
    case ItemType::Axe: return "Axe";
    case ItemType::Pickaxe: return "Pickaxe";
    case ItemType::Molotov: return "Molotov";
    case ItemType::HealBandage: return "HealBandage";
    case ItemType::HealSnakeOil: return "HealSnakeOil";
    case ItemType::Money: return "Money";
    case ItemType::ShopItem: return "ShopItem";
    case ItemType::GrabItem: return "GrabItem";
    case ItemType::EnemyItem: return "EnemyItem";
    case ItemType::Lamp: return "Lamp";
    case ItemType::Torch: return "Torch";
  }
  return "";
}

namespace {
bool IsHeal(Item::ItemType t) { return t == Item::ItemType::HealBandage || t == Item::ItemType::HealSnakeOil; }

void ShowLabel(engine::ui::Label* label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}

// Item names mark line breaks with the two characters '\' 'n'; hover labels show a space.
std::string OneLine(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // Only a backslash directly followed by 'n' becomes a space; a backslash at the very end, or
    // before another character, is kept as it is.
    if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == 'n') {
      out += ' ';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}
}  // namespace

// ------------------------------------------------------------------ hooks

void Item::Start() { SetRefs(); }
void Item::OnFirstPosing() {}
void Item::OnSelect() {}
void Item::OnUnSelect() {}
bool Item::CanDrop() { return true; }

void Item::OnTake() {
  // Ends the hover while the item is still in place, which hides the labels and outline and resets
  // the grabber's interaction mode.
  OnHoverExit();
  if (grabItem) {
    if (AudioManager::Instance) AudioManager::Instance->PlayStartMoveObject();
    SetLayerOnItem(static_cast<int>(Layer::HandItem));
    HandleInputBegin();
    _grabbing = true;
  } else {
    SetActivePhysics(false);
    CancelForce();
  }
  if (Tutorial::TutorialState() == Step::GrabCoal && fuel && Tutorial::Instance) Tutorial::Instance->NextStep(1);
}

void Item::OnHoverEnter() {
  if (hover) return;
  SetRefs();
  // Shop items and used-up items still get the outline below, but not the name and tags.
  if (!shopItem && !deathMark && Inventory::instance) {
    Inventory* inv = Inventory::instance;
    if (engine::ui::Label* l = inv->itemNameText.Get()) l->text = OneLine(itemName);
    if (engine::ui::Label* l = inv->itemTagsText.Get()) l->text = tags;
    ShowLabel(inv->itemNameText.Get(), true);
    ShowLabel(inv->itemTagsText.Get(), true);
  }
  hover = true;
  if (engine::Outline* o = _outline.Get()) o->SetEnabled(true);
}

void Item::OnHoverExit() {
  // An exit without an enter does nothing, so taking an item that was not hovered leaves the
  // labels of another one alone.
  if (!hover) return;
  if (!shopItem && Inventory::instance) {
    ShowLabel(Inventory::instance->itemNameText.Get(), false);
    ShowLabel(Inventory::instance->itemTagsText.Get(), false);
  }
  if (Grabber::instance) Grabber::instance->SetInteractionMode(Grabber::InteractionMode::None);
  hover = false;
  if (engine::Outline* o = _outline.Get()) o->SetEnabled(false);
}

void Item::OnUse() {}
void Item::OnDrop() {}

void Item::SetActivePhysics(bool active) {
  SetRefs();
  engine::RigidBody* body = rb.Get();
  // An item without a body keeps its colliders as they are, because the trigger switch below is
  // skipped too.
  if (!body) return;
  body->isKinematic = !active;
  body->useGravity = active;
  body->freezeRotation = !active;
  // Colliders turn into triggers instead of being disabled, so an item held with its physics off
  // does not push against the world.
  for (auto& c : col)
    if (engine::Collider* collider = c.Get()) collider->isTrigger = !active;
}

void Item::CancelForce() {
  SetRefs();
  if (engine::RigidBody* body = rb.Get()) {
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
  }
}

void Item::OnTriggerEnter(engine::Collider&) {}
void Item::OnTriggerExit(engine::Collider&) {}

void Item::OnEnable() {
  if (init) return;
  // Set before the hook runs, so an enable caused from inside OnInitialize cannot run it again.
  init = true;
  OnInitialize();
}

void Item::OnDisable() {}
void Item::OnInitialize() {}

void Item::OnDestroy() {
  // The attachment point can be a child of the camera rather than of the item, so it would outlive
  // the item if it were not removed here.
  HandleInputEnd();
  if (hover && !shopItem && Inventory::instance) {
    ShowLabel(Inventory::instance->itemNameText.Get(), false);
    ShowLabel(Inventory::instance->itemTagsText.Get(), false);
  }
}

// ------------------------------------------------------------------ operations

void Item::SetRefs() {
  // The lookup happens once, so a body or outline added later is not noticed. The fallback to the
  // first collider's outline works only if col is filled before the first call.
  if (setRefs) return;
  engine::Outline* o = GetComponent<engine::Outline>();
  if (!o && !col.empty())
    if (engine::Collider* first = col.front().Get()) o = first->GetComponent<engine::Outline>();
  _outline = o;
  rb = GetComponent<engine::RigidBody>();
  if (o) o->SetEnabled(false);
  setRefs = true;
}

engine::Outline* Item::outline() const { return _outline.Get(); }

void Item::CollectAllObjectColliders() {
  // Appends without clearing, so a second call would list the same colliders twice.
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) col.emplace_back(c);
}

void Item::SetActive(bool active) { gameObject()->SetActive(active); }

void Item::SetInventoryPosition() {
  if (Inventory::instance)
    if (GameObject* point = Inventory::instance->itemPoint.Get()) transform()->SetPosition(point->transform()->position());
  // The position above is set in world space but this rotation is relative to the parent, so the
  // pose depends on the parent the item has at this moment. Without an itemPoint the item is
  // turned where it stands.
  transform()->SetLocalEulerAngles(localRotationInHand);
  SetActivePhysics(false);
}

void Item::OnPut() {
  HandleInputEnd();
  _grabbing = false;
  // OnTake replaced the layer with HandItem, so the right one is worked out again here from
  // whether the object carries a WireEffect.
  const bool wire = gameObject()->GetComponentInChildren<WireEffect>(true) != nullptr;
  SetLayerOnItem(static_cast<int>(wire ? Layer::Wire : Layer::Item));
  // Counterpart of the NextStep call in OnTake, for fuel let go during the filling step.
  if (Tutorial::TutorialState() == Step::FillTrainWithCoal && fuel && Tutorial::Instance)
    Tutorial::Instance->PreviousStep();
}

void Item::OnDrag() {}

void Item::RootDestroy() {
  if (_grabbing) {
    // Only the grabber's own held item is released through it; an item that got its joint
    // by being taken into the inventory is not the held item, and releasing the grabber then
    // would drop whatever the player is carrying instead.
    if (Grabber::instance && Grabber::instance->currentKeepItem == this) Grabber::instance->PutItem();
    else OnPut();
  }
  engine::Destroy(gameObject());
}

void Item::OnTakeInvisible() {
  OnUse();
  // Cleared so that the grabber does not keep pointing at an object about to be destroyed.
  if (Grabber::instance) Grabber::instance->currentHoverItem = nullptr;
  engine::Destroy(gameObject());
}

void Item::Freeze(bool freeze) {
  SetRefs();
  if (freeze && AudioManager::Instance) AudioManager::Instance->PlayPin();
  if (engine::RigidBody* body = rb.Get()) {
    // Unlike SetActivePhysics, pinning leaves the colliders solid, so a pinned item still blocks
    // and carries others.
    body->isKinematic = freeze;
    body->useGravity = !freeze;
  }
  if (engine::Outline* o = _outline.Get()) {
    // Supplies the outline colours when there is no grabber to read them from.
    GrabberConfig defaults;
    const GrabberConfig& cfg = Grabber::instance ? Grabber::instance->config : defaults;
    o->OutlineColor = freeze ? cfg.freezeOutlineColor : cfg.defaultOutlineColor;
  }
  isFreeze = freeze;
}

// Whenever this is true, IsHandUsable is false: an invisible item is used on hover unless it is a
// heal, which is used from the hand.
bool Item::IsHoverUsable() const { return invisibleItem && !IsHeal(itemType); }

bool Item::IsHandUsable() const {
  const bool isBag = Inventory::instance && Inventory::instance->bag.Get() == this;
  // The exceptions come down to the heal check, so an invisible bandage can be used from the hand
  // while a lamp or a torch cannot.
  if (isBag || invisibleItem || itemType == ItemType::Lamp || itemType == ItemType::Torch) return IsHeal(itemType);
  return true;
}

// ------------------------------------------------------------------ the grab joint

void Item::HandleInputBegin() {
  // Expects the previous joint to have been ended, because jointTransform is overwritten below and
  // an older point would be lost.
  SetRefs();
  GrabberConfig defaults;
  // Has to be set before AttachJoint, which uses it to place the point in front of the camera.
  dragDepth = Grabber::instance ? Grabber::instance->config.maxDragDistance : defaults.maxDragDistance;
  // The match is on the exact item name, so an item renamed in its data loses the fixed pose and
  // turns freely like the others.
  if (itemName == "Metal sheet") {
    const Quaternion pose = engine::EulerToQuaternion(Vector3(-120.0f, 200.0f, 165.0f));
    jointTransform = AttachJoint(rb.Get(), transform()->position(), &pose);
  } else {
    jointTransform = AttachJoint(rb.Get(), transform()->position(), nullptr);
  }
}

void Item::HandleInputEnd() {
  if (GameObject* point = jointTransform.Get()) engine::Destroy(point);
  // Makes a second call harmless, as when OnPut is followed by OnDestroy.
  jointTransform.Reset();
}

GameObject* Item::AttachJoint(engine::RigidBody* body, const Vector3& attachmentPosition,
                              const Quaternion* desiredRotation) {
  GameObject* point = GameObject::Create("Attachment Point");
  point->transform()->SetPosition(attachmentPosition);
  engine::RigidBody* pointBody = point->AddComponent<engine::RigidBody>();
  // The point is moved by its transform alone, so the springs pull the item toward it and never
  // drag the point toward the item.
  pointBody->isKinematic = true;
  pointBody->useGravity = false;

  GrabberConfig defaults;
  const GrabberConfig& cfg = Grabber::instance ? Grabber::instance->config : defaults;
  auto* joint = point->AddComponent<engine::ConfigurableJoint>();
  joint->connectedBody = body;
  joint->configuredInWorldSpace = true;
  // The infinite last value leaves the pull uncapped; only the configured force and damping shape
  // it.
  const engine::JointDrive drive{cfg.force, cfg.damping, std::numeric_limits<float>::infinity()};
  joint->xDrive = joint->yDrive = joint->zDrive = drive;
  joint->slerpDrive = drive;
  joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
  // With a desired rotation the item is locked to the point's orientation, and GrabAttachment
  // turns the point to that pose once the joint exists. Without one the item can swing freely.
  const auto angular = desiredRotation ? engine::ConfigurableJointMotion::Locked : engine::ConfigurableJointMotion::Free;
  joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = angular;

  // The point stays on the item until the joint is built, then goes dragDepth ahead of the
  // camera through the screen centre (GrabAttachment); as a child of the camera it follows
  // the view with no further work.
  auto* place = point->AddComponent<GrabAttachment>();
  place->body = body;
  // Short of a wall by a little under the item's smallest half size: it rests against the
  // wall, touching it, with the springs barely pressing.
  float half = std::numeric_limits<float>::infinity();
  for (auto& c : col)
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c.Get())) {
      const Vector3 s = box->size * box->transform()->lossyScale() * 0.5f;
      // The absolute values keep a mirrored (negative) scale from producing a negative half size.
      half = std::min({half, std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    }
  // Half sizes of 0.5, 0.2 and 0.3 give half = 0.2 and a clearance of 0.16; a half size of 0.05
  // would give 0.04 and is raised to 0.05. With no box collider half stays infinite and
  // GrabAttachment keeps its default.
  if (std::isfinite(half)) place->clearance = std::max(0.05f, half * 0.8f);
  if (Grabber* g = Grabber::instance; g && g->cam) {
    engine::Transform* camera = g->cam->transform();
    point->transform()->SetParent(camera);
    // The target is converted to camera space because GrabAttachment applies it as a local
    // position under the camera.
    place->localPosition = camera->InverseTransformPoint(g->ScreenToWorldPlanePoint(dragDepth, Grabber::GetScreenCenter()));
  } else {
    // Without a camera the target is where the point already stands, so GrabAttachment leaves it
    // there.
    place->localPosition = point->transform()->localPosition();
  }
  if (desiredRotation) {
    place->setRotation = true;
    place->localRotation = *desiredRotation;
  }
  return point;
}

void Item::SetLayerOnItem(int layer) {
  gameObject()->layer = layer;
  // Colliders may sit on other objects with a layer of their own, which changing the root alone
  // would not reach. Objects without a collider in col keep their layer.
  for (auto& c : col)
    if (engine::Collider* collider = c.Get()) collider->gameObject()->layer = layer;
}

}  // namespace game
