/*
 * Finds the item under the crosshair, lets the player carry, buy, use or pin it, and keeps the two
 * on-screen buttons in step. FrameStep runs on the controller's onUpdateComplete, so the ray
 * follows the view as already turned this frame. Hover detection picks an interaction mode, and
 * that mode alone decides what the interact key or button does. Taking an item moves it from
 * currentHoverItem to currentKeepItem, and hover detection then rests until the item is put down.
 * Pinning relies on two flags that PinButtonUpdate refreshes each step.
 */
#include "game/player/Grabber.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/items/Gun.h"
#include "game/items/Item.h"
#include "game/items/Weapon.h"
#include "game/player/Controller.h"
#include "game/player/Inventory.h"
#include "game/train/Train.h"

namespace game {
using engine::Vector2;
using engine::Vector3;
using Mode = Grabber::InteractionMode;

// Serves both as the button's caption and as the mode's name in the state dump, so a changed word
// shows up in both.
const char* Grabber::ModeName(InteractionMode mode) {
  switch (mode) {
    case Mode::Grab: return "Grab";
    case Mode::Put: return "Put";
    case Mode::Buy: return "Buy";
    case Mode::Use: return "Use";
    case Mode::Attack: return "Attack";
    case Mode::None: return "None";
  }
  return "";
}

namespace {
bool KeyDown(engine::KeyCode key) { return key != engine::KeyCode::None && engine::Input::GetKeyDown(key); }

void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}

// Null when there is no inventory, no current slot or nothing in that slot's hand, so callers need
// only one test.
Item* HandItem() {
  Inventory* inv = Inventory::instance;
  if (!inv) return nullptr;
  InventorySlot* slot = inv->currentSlot.Get();
  return slot ? slot->handItem.Get() : nullptr;
}
}  // namespace

// ------------------------------------------------------------------ viewport helpers

engine::Ray Grabber::GetRay() {
  Grabber* g = instance;
  if (!g || !g->cam) return engine::Ray();
  const Vector2 c = GetScreenCenter();
  return g->cam->ScreenPointToRay(Vector3(c.x, c.y, 0.0f));
}

Vector2 Grabber::GetScreenCenter() {
  // The halving is done in whole pixels: a height of 1081 gives 540, not 540.5.
  return Vector2(static_cast<float>(engine::Screen::width / 2), static_cast<float>(engine::Screen::height / 2));
}

Vector3 Grabber::ScreenToWorldPlanePoint(float zDepth, const Vector2& screenCoord) const {
  // The lower bound of 1 avoids a division by zero while the screen has no width or height.
  const Vector2 viewport(screenCoord.x / static_cast<float>(std::max(engine::Screen::width, 1)),
                         screenCoord.y / static_cast<float>(std::max(engine::Screen::height, 1)));
  if (!cam) return Vector3(0.0f);
  return ViewportToWorldPlanePoint(*cam, zDepth, viewport);
}

Vector3 Grabber::ViewportToWorldPlanePoint(const engine::Camera& theCamera, float zDepth, const Vector2& viewportCord) {
  const Vector2 angles = ViewportPointToAngle(theCamera, viewportCord);
  // Each tangent turns an angle from the view axis into a sideways offset at depth zDepth. The
  // viewport's centre has both angles 0 and so lands straight ahead of the camera.
  const Vector3 local(std::tan(angles.x) * zDepth, std::tan(angles.y) * zDepth, zDepth);
  return theCamera.transform()->TransformPoint(local);
}

Vector2 Grabber::ViewportPointToAngle(const engine::Camera& cam, const Vector2& ViewportCord) {
  const float v = cam.fieldOfView * engine::Mathf::Deg2Rad;
  // h is already half the horizontal angle while v is the full vertical one, which is why only v
  // is halved below. With a 60 degree field of view and an aspect of 16:9, tan(30°) is 0.577,
  // times 1.778 gives 1.026, so h is about 45.7 degrees. A viewport x of 1 then returns just that
  // angle, and 0.5 returns 0.
  const float h = std::atan(cam.aspect() * std::tan(v * 0.5f));
  return Vector2(std::atan((ViewportCord.x - 0.5f) * 2.0f * std::tan(h)),
                 std::atan((ViewportCord.y - 0.5f) * 2.0f * std::tan(v * 0.5f)));
}

// ------------------------------------------------------------------ lifecycle

void Grabber::Awake() {
  instance = this;
  engine::StateDump::Register("grabber", [](nlohmann::json& j) {
    // Looks the grabber up at dump time instead of capturing it, and writes null if there is none.
    Grabber* g = instance;
    if (!g) {
      j = nullptr;
      return;
    }
    Item* hover = g->currentHoverItem.Get();
    Item* held = g->currentKeepItem.Get();
    j = {{"interactionMode", ModeName(g->interactionMode)},
         {"hover", hover ? nlohmann::json(hover->gameObject()->name) : nlohmann::json(nullptr)},
         {"held", held ? nlohmann::json(held->gameObject()->name) : nlohmann::json(nullptr)}};
  });
  // Every live item, in the inventory and the bag too (those are inactive).
  engine::StateDump::Register("items", [](nlohmann::json& j) {
    j = nlohmann::json::array();
    for (Item* item : engine::FindObjectsOfType<Item>(true)) {
      const Vector3 p = item->transform()->position();
      j.push_back({{"name", item->gameObject()->name},
                   {"itemName", item->itemName},
                   {"type", Item::ItemTypeName(item->itemType)},
                   {"position", {p.x, p.y, p.z}},
                   {"isFreeze", item->isFreeze},
                   {"trainCollision", item->trainCollision},
                   {"inInventory", item->inInventory}});
    }
  });
}

void Grabber::Start() {
  Show(interactButton.Get(), false);
  Show(pinItemButton.Get(), false);
}

void Grabber::OnEnable() {
  if (interactButton) interactButton->onClick.Add(this, &Grabber::ItemInteract);
  if (pinItemButton) pinItemButton->onClick.Add(this, &Grabber::FreezeUnfreezeItemOnTrain);
  Controller::onUpdateComplete.Add(this, &Grabber::FrameStep);
}

void Grabber::OnDisable() {
  if (interactButton) interactButton->onClick.Remove(this, &Grabber::ItemInteract);
  if (pinItemButton) pinItemButton->onClick.Remove(this, &Grabber::FreezeUnfreezeItemOnTrain);
  // The event is static and outlives this object, so the listener has to be taken off here.
  Controller::onUpdateComplete.Remove(this, &Grabber::FrameStep);
}

void Grabber::OnDestroy() {
  // If another grabber has since taken the slot, the slot and the dump entries are left to it.
  if (instance == this) {
    instance = nullptr;
    engine::StateDump::Unregister("grabber");
    engine::StateDump::Unregister("items");
  }
}

// ------------------------------------------------------------------ the frame step

void Grabber::FrameStep() {
  // Without a controller the two keys are ignored, but hovering, dragging and the pin button still
  // work.
  const ControllerConfig* keys = Controller::instance ? &Controller::instance->config : nullptr;
  HoverDetection();
  // Follows hover detection so that the key acts on the mode chosen this frame. The pin flags and
  // the drag come afterwards, so an item taken by this key press is already counted as held in
  // both.
  if (keys && KeyDown(keys->itemInteract)) ItemInteract();
  PinButtonUpdate();
  if (Item* held = currentKeepItem.Get()) held->OnDrag();
  if (keys && KeyDown(keys->freezeItemOnTrainKey)) FreezeUnfreezeItemOnTrain();
}

// An empty hand gives null from both casts and so counts as not ready.
bool Grabber::WeaponReady() const {
  Item* hand = HandItem();
  if (auto* gun = dynamic_cast<Gun*>(hand)) return gun->CanAttack();
  if (auto* weapon = dynamic_cast<Weapon*>(hand)) return weapon->CanAttack();
  return false;
}

void Grabber::HoverDetection() {
  // Refreshed before the early return, so the ray stays current while an item is carried.
  ray = GetRay();
  if (currentKeepItem) return;
  const bool weaponReady = WeaponReady();

  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray, hit, config.maxDistanceToGrab, grabItemsMask)) {
    if (!hit.collider) {
      engine::Log::Info("There is no collider");
      return;
    }
    Item* item = hit.collider->GetComponentInParent<Item>();
    // Staying on the same item ends here, so OnHoverEnter runs once per visit and the mode is not
    // chosen again while the crosshair rests on it.
    if (!item || item == currentHoverItem.Get()) return;
    if (Item* previous = currentHoverItem.Get()) {
      previous->OnHoverExit();
      currentHoverItem.Reset();
    }
    currentHoverItem = item;
    item->OnHoverEnter();

    Mode mode = Mode::None;
    // The order sets the priority: a shop item offers Buy even if it could be grabbed, and a
    // pinned item can still offer Use but neither Grab nor Attack.
    if (item->shopItem) mode = Mode::Buy;
    else if (!item->isFreeze && item->grabItem) mode = Mode::Grab;
    else if (item->IsHoverUsable()) mode = Mode::Use;
    else if (weaponReady && !item->isFreeze) mode = Mode::Attack;
    SetInteractionMode(mode);
    return;
  }

  // On the step that loses the hover the mode drops to None; what the hand item offers is
  // considered from the next step that hits nothing.
  if (Item* previous = currentHoverItem.Get()) {
    previous->OnHoverExit();
    currentHoverItem.Reset();
    SetInteractionMode(Mode::None);
    return;
  }
  // A hover item destroyed under the crosshair leaves an empty handle behind.
  currentHoverItem.Reset();
  Item* hand = HandItem();
  if (weaponReady) SetInteractionMode(Mode::Attack);
  else if (hand && !dynamic_cast<Weapon*>(hand) && !dynamic_cast<Gun*>(hand) && hand->IsHandUsable())
    SetInteractionMode(Mode::Use);
  else SetInteractionMode(Mode::None);
}

void Grabber::SetInteractionMode(InteractionMode im) {
  // Hover detection may ask for the same mode on every frame, so the caption, sprite and
  // visibility are touched only on a change.
  if (im == interactionMode) return;
  interactionMode = im;
  if (im == Mode::None) {
    Show(interactButton.Get(), false);
    return;
  }
  const char* text = ModeName(im);
  engine::ui::SpriteRef sprite;
  switch (im) {
    case Mode::Grab: sprite = takeSprite; break;
    case Mode::Put: sprite = putSprite; break;
    case Mode::Buy: sprite = buySprite; break;
    case Mode::Use: sprite = useSprite; break;
    case Mode::Attack: sprite = attackSprite; break;
    case Mode::None: break;
  }
  if (interactButtonText) interactButtonText->text = text;
  if (actionButtonImage) actionButtonImage->sprite = sprite;
  Show(interactButton.Get(), true);
}

void Grabber::ItemInteract() {
  switch (interactionMode) {
    case Mode::Grab: TakeItem(); break;
    case Mode::Put: PutItem(); break;
    case Mode::Buy:
      if (AudioManager::Instance) AudioManager::Instance->PlayBuyItem();
      // Buying goes straight to the hovered item, while Use and Attack below go through the
      // inventory.
      if (Item* hover = currentHoverItem.Get()) hover->OnUse();
      break;
    case Mode::Use:
    case Mode::Attack:
      if (Inventory::instance) Inventory::instance->UseItem();
      break;
    case Mode::None: break;
  }
}

void Grabber::TakeItem() {
  Item* hover = currentHoverItem.Get();
  if (!hover) return;
  // Checked again because UnfreezeItemOnTrain sets the Grab mode without looking at this flag.
  if (!hover->grabItem) {
    SetInteractionMode(Mode::None);
    return;
  }
  hover->OnTake();
  currentKeepItem = hover;
  currentHoverItem.Reset();
  SetInteractionMode(Mode::Put);
}

void Grabber::PutItem() {
  if (Item* held = currentKeepItem.Get()) held->OnPut();
  currentKeepItem.Reset();
  SetInteractionMode(Mode::None);
}

// Hands over the hovered item without taking it or changing the mode. Even on true, item is null
// if the hover handle has become empty since the mode was set.
bool Grabber::TryPutToBag(Item*& item) {
  if (interactionMode == Mode::Grab) {
    item = currentHoverItem.Get();
    return true;
  }
  item = nullptr;
  return false;
}

// ------------------------------------------------------------------ pinning

void Grabber::PinButtonUpdate() {
  Item* hover = currentHoverItem.Get();
  Item* held = currentKeepItem.Get();
  canFreeze = (hover && hover->trainCollision && !hover->isFreeze) || (held && held->trainCollision && !held->isFreeze);
  // Never true together with canFreeze: when a carried item can be pinned, that wins over
  // unpinning the hovered one.
  canUnfreeze = !canFreeze && hover && hover->isFreeze;
  if (canFreeze) {
    if (pinButtonImage) pinButtonImage->sprite = pinSprite;
    if (pinButtonText) pinButtonText->text = "Pin";
    Show(pinItemButton.Get(), true);
  } else if (canUnfreeze) {
    if (pinButtonImage) pinButtonImage->sprite = unpinSprite;
    if (pinButtonText) pinButtonText->text = "Unpin";
    Show(pinItemButton.Get(), true);
  } else {
    Show(pinItemButton.Get(), false);
  }
}

void Grabber::FreezeUnfreezeItemOnTrain() {
  if (canFreeze) FreezeItemOnTrain();
  else if (canUnfreeze) UnfreezeItemOnTrain();
}

void Grabber::FreezeItemOnTrain() {
  if (AudioManager::Instance) AudioManager::Instance->PlayTrainWelding();
  Item* item = nullptr;
  if (Item* held = currentKeepItem.Get()) {
    if (!held->trainCollision) return;
    // Copied first because PutItem clears currentKeepItem; the item is put down before it is
    // frozen.
    item = held;
    PutItem();
    item->Freeze(true);
  } else {
    Item* hover = currentHoverItem.Get();
    if (!hover || hover->shopItem || !hover->trainCollision) return;
    item = hover;
    item->Freeze(true);
  }
  // As a child of the train, the pinned item moves along with it.
  if (Train::instance) item->transform()->SetParent(Train::instance->transform());
  SetInteractionMode(Mode::None);
}

void Grabber::UnfreezeItemOnTrain() {
  if (Item* hover = currentHoverItem.Get()) hover->Freeze(false);
  // Set by hand because hover detection skips an item that is already hovered and would leave the
  // old mode standing.
  SetInteractionMode(Mode::Grab);
}

}  // namespace game
