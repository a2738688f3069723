#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/player/InventoryConfig.h"
#include "game/player/InventoryImageHolder.h"
#include "game/player/InventorySlot.h"

namespace game {

class Bag;

// The player's slot bar: up to maxItems slots, the bag in the first, the selected slot's
// hand item at the hand anchor. Every frame it works out which of take, drop, stash and
// unstash are possible, shows them on the hand and bag buttons, and runs them on those
// buttons or on keys; number keys select slots; a failed put fades a warning in and out.
// Hooks: Awake (instance slot), OnEnable / OnDisable (button clicks), Start (bag and start
// items), Update (keys and buttons). Reads InventoryConfig (content/config/inventory.json)
// and the key bindings of ControllerConfig.
class Inventory : public engine::Behaviour {
 public:
  static inline Inventory* instance = nullptr;

  // --- authored ---
  InventoryConfig config;
  engine::Ref<InventoryImageHolder> inventoryImageHolder;
  const engine::Template* slotTemplate = nullptr;
  engine::Ref<engine::GameObject> slotsCont;  // the slots are placed in it
  engine::Ref<engine::GameObject> itemPoint;  // the hand anchor; every item in the inventory is its child
  const engine::Template* bagTemplate = nullptr;

  engine::Ref<engine::ui::Label> bulletsText;
  engine::Ref<engine::ui::Label> fullInventoryWarningText;
  engine::Ref<engine::ui::Label> itemNameText;
  engine::Ref<engine::ui::Label> itemTagsText;
  engine::Ref<engine::ui::Button> handButton;
  engine::Ref<engine::ui::Image> useImage;
  engine::ui::SpriteRef putSprite, dropSprite;
  engine::Ref<engine::ui::Label> handButtonText;
  engine::Ref<engine::ui::Image> bagImage;
  engine::ui::SpriteRef bagTakeSprite, bagDropSprite;
  engine::Ref<engine::ui::Label> bagButtonText;
  engine::Ref<engine::ui::Button> bagUseButton;
  engine::Ref<engine::ui::Button> reloadGunButton;
  engine::Ref<engine::GameObject> buttonsCont;  // the action buttons; hidden by the train seat
  engine::Ref<engine::GameObject> bandageHealBarCont;
  engine::Ref<engine::ui::Image> bandageHealBar;
  float warningShowDuration = 2.0f;  // [s]
  float fadeInDuration = 0.3f;       // [s]
  float fadeOutDuration = 0.5f;      // [s]

  // --- state ---
  engine::Ref<InventorySlot> currentSlot;  // may be unselected
  std::vector<engine::Ref<InventorySlot>> slots;
  engine::Ref<Bag> bag;
  engine::Ref<InventorySlot> bagSlot;
  bool isGun = false;

  // Uses the hovered item if it is used in place, else the hand item.
  void UseItem();
  // Stashes the hovered item, or takes the last one out of the bag.
  void UseBag();
  void DropItem();
  // Takes the hovered item into the inventory, or drops the hand item.
  void TakeDropItem();
  // Returns whether the item was taken.
  bool TryPutItemToInventory(Item* item);
  void CheckGunState();
  engine::ui::SpriteRef GetItemSprite(Item::ItemType type) const;

  bool canDrop() const { return _canDrop; }
  bool canTake() const { return _canTake; }
  bool canStash() const { return _canStash; }
  bool canUnstash() const { return _canUnstash; }
  // The full-inventory warning is running.
  bool warningRunning() const { return _warningRoutine.IsRunning(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateSlot(Item* item);
  void PutItemToInventory(Item* item, InventorySlot* s);
  void InventoryIsFullText(Item* item);
  engine::Routine WarningRoutine();
  void DisableItemView();
  void RemoveSlot();

  engine::RoutineHandle _warningRoutine;
  bool _canDrop = false, _canTake = false, _canStash = false, _canUnstash = false, _isBullets = false;
};

}  // namespace game
