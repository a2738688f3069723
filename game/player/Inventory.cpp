/*
 * Keeps the contents of the slot bar and turns keys, buttons and the hovered item into take, drop,
 * stash and unstash actions. TryPutItemToInventory joins an item to a stack or makes a slot for
 * it; DropItem leaves the throw to the slot and then tidies up an emptied one. Update handles the
 * keys first and only then works out the four permission flags, so keys and button clicks act on
 * the flags of the last finished pass. Those flags rest on the grabber's hover item and the
 * current slot's hand item.
 */
#include "game/player/Inventory.h"
#include "game/player/Player.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/items/Bag.h"
#include "game/items/Gun.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"

namespace game {
using engine::KeyCode;
using Type = Item::ItemType;
using Mode = Grabber::InteractionMode;

namespace {
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
bool IsBullets(Type t) { return t == Type::RevolverBullets || t == Type::ShotgunBullets || t == Type::RiffleBullets; }
}  // namespace

// ------------------------------------------------------------------ lifecycle

void Inventory::Awake() {
  instance = this;
  // The callback captures nothing and reads instance when it runs, so it writes null while there
  // is no inventory.
  engine::StateDump::Register("inventory", [](nlohmann::json& j) {
    Inventory* inv = instance;
    if (!inv) {
      j = nullptr;
      return;
    }
    nlohmann::json list = nlohmann::json::array();
    int current = -1;
    for (size_t i = 0; i < inv->slots.size(); ++i) {
      InventorySlot* s = inv->slots[i].Get();
      if (!s) continue;
      if (s == inv->currentSlot.Get()) current = static_cast<int>(i);
      list.push_back({{"itemType", Item::ItemTypeName(s->itemType())},
                      {"count", s->items.size()},
                      {"selected", s->selected()}});
    }
    Bag* b = inv->bag.Get();
    j = {{"slots", list}, {"currentSlot", current}, {"bag", b ? static_cast<int>(b->items.size()) : 0}};
  });
}

void Inventory::OnEnable() {
  if (bagUseButton) bagUseButton->onClick.Add(this, &Inventory::UseBag);
  if (handButton) handButton->onClick.Add(this, &Inventory::TakeDropItem);
}

void Inventory::OnDisable() {
  if (bagUseButton) bagUseButton->onClick.Remove(this, &Inventory::UseBag);
  if (handButton) handButton->onClick.Remove(this, &Inventory::TakeDropItem);
}

void Inventory::OnDestroy() {
  if (instance == this) {
    instance = nullptr;
    engine::StateDump::Unregister("inventory");
  }
}

void Inventory::Start() {
  Show(bulletsText.Get(), false);
  Show(itemNameText.Get(), false);
  Show(itemTagsText.Get(), false);
  // The bag goes in before the start items so that it gets slot 0. As the first item it is also
  // selected, which sets currentSlot.
  if (bagTemplate) {
    engine::Transform* point = itemPoint ? itemPoint->transform() : nullptr;
    engine::GameObject* b = engine::Instantiate(*bagTemplate, point);
    bag = b->GetComponent<Bag>();
    TryPutItemToInventory(bag.Get());
  }
  Show(reloadGunButton.Get(), false);
  // The player's start items, in their order, after the bag.
  if (Player* player = Player::instance)
    for (const engine::Template* t : player->startItems)
      if (t) TryPutItemToInventory(engine::Instantiate(*t)->GetComponent<Item>());
  // Later items leave currentSlot alone, so it still points to the slot selected by the first put.
  // DisableItemView then empties the hand but keeps that slot current.
  bagSlot = currentSlot;
  DisableItemView();
}

// ------------------------------------------------------------------ putting items in

bool Inventory::TryPutItemToInventory(Item* item) {
  if (!item) return false;
  bool taken = false;
  InventorySlot* same = nullptr;
  for (auto& s : slots)
    if (s && s->itemType() == item->itemType) {
      same = s.Get();
      break;
    }
  // The stack test comes before the limit: with five of five slots used, a stackable item of a
  // type already held still fits, while a new type is refused.
  if (same && item->multiple) {
    PutItemToInventory(item, same);
    taken = true;
  } else if (static_cast<int>(slots.size()) < config.maxItems) {
    CreateSlot(item);
    PutItemToInventory(item, slots.back().Get());
    taken = true;
  } else {
    InventoryIsFullText(item);
  }
  // Runs after the item is stored, since Select takes the hand item from the slot's items. It
  // applies to the first item put in, and again after DropItem has emptied the bar.
  if (!currentSlot && !slots.empty())
    if (InventorySlot* first = slots.front().Get()) first->Select();
  return taken;
}

void Inventory::CreateSlot(Item* item) {
  engine::Transform* parent = slotsCont ? slotsCont->transform() : nullptr;
  engine::GameObject* g = slotTemplate ? engine::Instantiate(*slotTemplate, parent) : engine::GameObject::Create("Slot", parent);
  InventorySlot* s = g->GetComponent<InventorySlot>();
  if (!s) s = g->AddComponent<InventorySlot>();
  slots.emplace_back(s);
  s->Initialize(item, GetItemSprite(item->itemType));
}

engine::ui::SpriteRef Inventory::GetItemSprite(Item::ItemType type) const {
  return inventoryImageHolder ? inventoryImageHolder->Find(type) : nullptr;
}

void Inventory::PutItemToInventory(Item* item, InventorySlot* s) {
  if (AudioManager::Instance) AudioManager::Instance->PlayTakingItemToInventory();
  item->inInventory = true;
  s->items.emplace_back(item);
  // The first item stays in hand while the stack grows; a later Select switches to the last one.
  if (!s->handItem) s->handItem = item;
  if (itemPoint) item->transform()->SetParent(itemPoint->transform());
  item->SetInventoryPosition();
  item->OnFirstPosing();
  s->OnChangeCount();
  // With no current slot yet the item stays active, because TryPutItemToInventory selects a slot
  // next. The second and later items of a stack are hidden even in the selected slot.
  if ((!s->selected() && currentSlot) || (s->multiple() && s->items.size() > 1)) item->SetActive(false);
}

// ------------------------------------------------------------------ the full warning

void Inventory::InventoryIsFullText(Item* item) {
  engine::Log::Warning("Inventory is full! Cannot pick up item: " + item->gameObject()->name);
  // Stops a running fade first, otherwise two routines would write the label's alpha in turn.
  if (_warningRoutine.IsRunning()) StopRoutine(_warningRoutine);
  _warningRoutine = StartRoutine(WarningRoutine());
}

engine::Routine Inventory::WarningRoutine() {
  engine::ui::Label* label = fullInventoryWarningText.Get();
  if (!label) co_return;
  label->SetAlpha(0.0f);
  label->gameObject()->SetActive(true);
  for (float t = 0.0f; t < fadeInDuration;) {
    t += engine::Time::deltaTime;
    label->SetAlpha(fadeInDuration > 0.0f ? t / fadeInDuration : 1.0f);
    co_await engine::NextFrame();
  }
  label->SetAlpha(1.0f);
  co_await engine::WaitSeconds(warningShowDuration);
  // With 0.5 s and frames of 0.2 s the alpha goes 0.6, 0.2, 0: the third step brings t to 0.6 and
  // Clamp01 holds the ratio at 1. A zero duration skips the loop, so there is no division by zero.
  for (float t = 0.0f; t < fadeOutDuration;) {
    t += engine::Time::deltaTime;
    label->SetAlpha(1.0f - engine::Mathf::Clamp01(t / fadeOutDuration));
    co_await engine::NextFrame();
  }
  label->SetAlpha(0.0f);
  label->gameObject()->SetActive(false);
}

// ------------------------------------------------------------------ slots

void Inventory::DisableItemView() {
  if (slots.empty() || !slots.front()) return;
  // Select toggles, so the pair ends unselected from either state: a selected slot is switched off
  // by the first call and the second does nothing; an unselected one becomes current and is then
  // switched off.
  slots.front()->Select();
  slots.front()->UnSelect();
}

void Inventory::RemoveSlot() {
  InventorySlot* s = currentSlot.Get();
  if (!s) return;
  // currentSlot is not cleared here: DropItem resets it or makes the first remaining slot current.
  std::erase_if(slots, [s](const engine::Ref<InventorySlot>& r) { return r.Get() == s; });
  engine::Destroy(s->gameObject());
}

// ------------------------------------------------------------------ actions

void Inventory::UseItem() {
  Grabber* g = Grabber::instance;
  Item* hover = g ? g->currentHoverItem.Get() : nullptr;
  if (hover && hover->IsHoverUsable()) {
    hover->OnUse();
    return;
  }
  InventorySlot* slot = currentSlot.Get();
  Item* hand = slot ? slot->handItem.Get() : nullptr;
  if (hand && hand->IsHandUsable()) {
    if (g) g->SetInteractionMode(Mode::Grab);
    hand->OnUse();
  }
}

void Inventory::UseBag() {
  Bag* b = bag.Get();
  if (!b) return;
  // At most one of the two flags is set, because stashing needs a hover item and unstashing needs
  // none.
  if (_canStash) {
    if (AudioManager::Instance) AudioManager::Instance->PlayItemPickup();
    if (Grabber::instance) Grabber::instance->SetInteractionMode(Mode::Grab);
    b->OnUse();
  } else if (_canUnstash) {
    if (AudioManager::Instance) AudioManager::Instance->PlayItemDrop();
    b->OnSpecialUse();
  }
}

void Inventory::DropItem() {
  InventorySlot* slot = currentSlot.Get();
  Item* hand = slot ? slot->handItem.Get() : nullptr;
  if (!hand || !hand->CanDrop()) return;
  Grabber* g = Grabber::instance;
  if (g) g->SetInteractionMode(Mode::Put);
  // The hand item was fetched before this call because OnDrop moves handItem on to the next item
  // of the stack or clears it.
  slot->OnDrop();
  hand->OnPut();
  if (slot->items.empty()) {
    RemoveSlot();
    // The first remaining slot becomes current with its item hidden; with no slots left, the
    // interact button and mode are cleared instead.
    if (!slots.empty()) {
      DisableItemView();
    } else {
      currentSlot.Reset();
      if (g) {
        Show(g->interactButton.Get(), false);
        g->SetInteractionMode(Mode::None);
      }
    }
  }
  if (g) g->currentHoverItem.Reset();
}

void Inventory::TakeDropItem() {
  Grabber* g = Grabber::instance;
  Item* hover = g ? g->currentHoverItem.Get() : nullptr;
  if (_canTake && hover) {
    if (_isBullets) {
      hover->OnUse();
      return;
    }
    // On a full bar the item is left where it is and stays hovered; the refused put has already
    // started the warning.
    if (!TryPutItemToInventory(hover)) return;
    hover->OnTake();
    g->currentHoverItem.Reset();
    Show(g->interactButton.Get(), false);
    return;
  }
  if (_canDrop) DropItem();
}

void Inventory::CheckGunState() {
  if (isGun && Grabber::instance) Grabber::instance->SetInteractionMode(Mode::Attack);
}

// ------------------------------------------------------------------ the frame

void Inventory::Update() {
  const ControllerConfig* keys = Controller::instance ? &Controller::instance->config : nullptr;
  if (keys && engine::Input::GetKeyDown(keys->stashBagKey)) UseBag();
  if (keys && engine::Input::GetKeyDown(keys->dropPickItemInventoryKey)) TakeDropItem();

  const bool slotsShown = slotsCont && slotsCont->activeInHierarchy();
  for (int n = 1; n <= 9; ++n) {
    // Counts on consecutive key codes: n = 3 gives Alpha1 + 2 and selects slots[2]. The first
    // digit found pressed ends the search, even when there is no such slot.
    const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + n - 1);
    if (!engine::Input::GetKeyDown(key)) continue;
    if (static_cast<int>(slots.size()) >= n && slotsShown) {
      if (InventorySlot* s = slots[static_cast<size_t>(n - 1)].Get()) s->Select();
      CheckGunState();
    }
    break;
  }

  Item* hover = Grabber::instance ? Grabber::instance->currentHoverItem.Get() : nullptr;
  InventorySlot* slot = currentSlot.Get();
  Item* hand = slot ? slot->handItem.Get() : nullptr;

  _canDrop = hand && hand->CanDrop() && hand->inInventory && !hand->shopItem && !hand->isFreeze && hand != hover;
  _isBullets = hover && !hover->fuel && !hover->shopItem && !hover->isFreeze && hover != hand && IsBullets(hover->itemType);
  _canTake = _isBullets || (hover && !hover->isFreeze && !hover->fuel && hover->itemType != Type::EnemyItem &&
                            hover->itemType != Type::GrabItem && !hover->shopItem && hover != hand && !hover->invisibleItem);

  // Take is tested first because both actions share the hand button; TakeDropItem checks them in
  // the same order.
  if (_canTake) {
    if (useImage) useImage->sprite = putSprite;
    if (handButtonText) handButtonText->text = "Take";
    Show(handButton.Get(), true);
  } else if (_canDrop) {
    if (useImage) useImage->sprite = dropSprite;
    if (handButtonText) handButtonText->text = "Drop";
    Show(handButton.Get(), true);
  } else {
    Show(handButton.Get(), false);
  }

  // currentSlot can stay on the bag's slot after it is unselected, so selected() is checked as
  // well.
  const bool bagInHand = slot && slot == bagSlot.Get() && slot->selected();
  Bag* b = bag.Get();
  _canStash = hover && !hover->isFreeze && !hover->shopItem && hover != hand && bagInHand;
  _canUnstash = !hover && b && !b->items.empty() && bagInHand;
  if (_canStash) {
    if (bagImage) bagImage->sprite = bagTakeSprite;
    if (bagButtonText) bagButtonText->text = "Stash";
    Show(bagUseButton.Get(), true);
  } else if (_canUnstash) {
    if (bagImage) bagImage->sprite = bagDropSprite;
    if (bagButtonText) bagButtonText->text = "Unstash";
    Show(bagUseButton.Get(), true);
  } else {
    Show(bagUseButton.Get(), false);
  }

  // The cast gives null for an empty hand too, which clears isGun and hides the reload button.
  auto* gun = dynamic_cast<Gun*>(hand);
  isGun = gun != nullptr;
  Show(reloadGunButton.Get(), gun && gun->NeedToRecharge());
}

}  // namespace game
