/*
 * Holds the items of one type and keeps one of them as the hand item, shown while the slot is
 * selected. Select makes the slot current in Inventory and takes the last item in hand, UnSelect
 * hides it, and OnDrop throws it into the world and brings up the next. While the component is
 * enabled, HoldInHand runs on the controller's update event to keep the held item in place.
 */
#include "game/player/InventorySlot.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"

namespace game {

namespace {
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
InventoryConfig Config() { return Inventory::instance ? Inventory::instance->config : InventoryConfig{}; }
}  // namespace

void InventorySlot::Initialize(Item* item, engine::ui::SpriteRef sprite) {
  _itemType = item->itemType;
  _multiple = item->multiple;
  if (sprite) {
    if (itemImage) itemImage->sprite = std::move(sprite);
  } else {
    engine::Log::Error(std::string("Sprite is empty for item type: ") + Item::ItemTypeName(_itemType) + " (" +
                       gameObject()->name + ")");
  }
  if (background) background->color = Config().unselectedSlotColor;
  Show(countText.Get(), _multiple);
}

void InventorySlot::OnChangeCount() {
  if (_multiple && countText) countText->text = std::to_string(items.size());
}

void InventorySlot::Select() {
  Inventory* inv = Inventory::instance;
  // Selecting a selected slot puts its item away. currentSlot keeps pointing here, but handItem is
  // cleared, so drop and use find nothing in hand.
  if (_selected) {
    if (inv && inv->currentSlot) inv->currentSlot->UnSelect();
    UnSelect();
    if (inv) {
      Show(inv->handButton.Get(), false);
      Show(inv->bagUseButton.Get(), false);
    }
    handItem.Reset();
    return;
  }
  // The old slot is let go first, so its item is hidden before this one's is shown.
  if (inv && inv->currentSlot) inv->currentSlot->UnSelect();
  _selected = true;
  if (background) background->color = Config().selectedSlotColor;
  if (inv) {
    inv->currentSlot = this;
    Show(inv->handButton.Get(), true);
  }
  handItem = items.empty() ? nullptr : items.back().Get();
  if (Item* hand = handItem.Get()) {
    hand->OnSelect();
    hand->inentoryHandHold = true;
    hand->SetInventoryPosition();
    hand->SetActive(true);
    if (inv) Show(inv->bagUseButton.Get(), hand->itemType == Item::ItemType::Bag);
  }
}

void InventorySlot::UnSelect() {
  // Repeat calls stop here, so OnUnSelect reaches the item once per selection.
  if (!_selected) return;
  _selected = false;
  if (background) background->color = Config().unselectedSlotColor;
  if (Item* hand = handItem.Get()) {
    hand->OnUnSelect();
    hand->inentoryHandHold = false;
    hand->SetActive(false);
  }
}

void InventorySlot::OnUse() {
  if (Item* hand = handItem.Get()) hand->OnUse();
}

void InventorySlot::OnDrop() {
  Item* hand = handItem.Get();
  if (!hand) return;
  const InventoryConfig cfg = Config();
  hand->OnDrop();
  hand->SetActive(false);

  const engine::Ray ray = Grabber::GetRay();
  engine::RaycastHit hit;
  // With dropDistance 1, a surface 0.4 m ahead gets the item at 0.4 m, and a clear view puts it 1
  // m out.
  const engine::Vector3 point =
      engine::Physics::Raycast(ray, hit, cfg.dropDistance) ? hit.point : ray.GetPoint(cfg.dropDistance);
  hand->transform()->SetPosition(point);
  if (Controller::instance && Controller::instance->cam) hand->transform()->SetRotation(Controller::instance->cam->rotation());
  hand->transform()->SetParent(nullptr);

  hand->inentoryHandHold = false;
  hand->inInventory = false;  // back in the world: the dump and the drop check must say so
  hand->CancelForce();
  hand->SetActivePhysics(true);
  hand->SetActive(true);
  if (engine::RigidBody* body = hand->rb.Get()) body->AddForce(ray.direction * cfg.dropForce, engine::ForceMode::Impulse);

  // Erased by identity, since the hand item need not be the last: a stack that grew while selected
  // still has its earlier item in hand.
  std::erase_if(items, [hand](const engine::Ref<Item>& r) { return r.Get() == hand; });
  handItem.Reset();
  OnChangeCount();
  // An empty stack leaves handItem empty, and Inventory::DropItem then removes the slot.
  if (!items.empty()) {
    handItem = items.back();
    if (Item* next = handItem.Get()) {
      next->SetActive(true);
      next->inentoryHandHold = true;
    }
  }
  engine::Log::Info("drop");
}

void InventorySlot::HoldInHand() {
  if (!_selected) return;
  if (Item* hand = handItem.Get()) hand->SetInventoryPosition();
}

void InventorySlot::OnEnable() { Controller::onUpdateComplete.Add(this, &InventorySlot::HoldInHand); }
void InventorySlot::OnDisable() { Controller::onUpdateComplete.Remove(this, &InventorySlot::HoldInHand); }

}  // namespace game
