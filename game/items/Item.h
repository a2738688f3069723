#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class RigidBody;
class Outline;
}  // namespace engine

namespace game {

// Base of every physical object the player can hover, grab and drag, pin to the train,
// carry in the inventory, stash in the bag, use, sell or burn. It owns the item's physics
// switches, the grab joint that pulls a held item to a point in front of the camera, the
// hover highlight and labels, and the pin-to-train freeze; kinds override the hooks below,
// which the grabber and the inventory call at fixed moments.
// Hooks: Start (SetRefs), OnEnable (OnInitialize on the first activation), OnDisable,
// OnTriggerEnter / OnTriggerExit (nothing in the base), OnDestroy (joint and labels).
// Reads GrabberConfig through Grabber::instance and the hover labels through
// Inventory::instance.
class Item : public engine::Behaviour {
 public:
  // The kinds by number; 0 to 3 are unused.
  enum class ItemType : int32_t {
    Bag = 4,
    Revolver = 5,
    Shotgun = 6,
    Riffle = 7,
    RevolverBullets = 8,
    ShotgunBullets = 9,
    RiffleBullets = 10,
    Shovel = 11,
    Axe = 12,
    Pickaxe = 13,
    Molotov = 14,
    HealBandage = 15,
    HealSnakeOil = 16,
    Money = 17,
    ShopItem = 18,
    GrabItem = 19,
    EnemyItem = 20,
    Lamp = 21,
    Torch = 22,
  };
  // "Bag", "Molotov", ...; "" for an unnamed number.
  static const char* ItemTypeName(ItemType type);

  // --- authored on the template ---
  bool multiple = false;       // items of this type stack in one slot
  bool grabItem = true;        // the grabber may take and drag it
  bool invisibleItem = false;  // used where it lies (by hovering) instead of being carried
  std::string itemName;        // "\\n" (backslash, n) marks a line break
  std::string tags;            // second hover label
  bool fuel = false;           // burns in the train's fuel zone
  float fuelValue = 0.0f;      // [l] [Limit: >= 0] fuel added when burned
  bool sell = false;           // a sell zone accepts it
  int price = 0;               // [money] [Limit: >= 0] paid by a sell zone
  bool shopItem = false;       // a shop display: hovering offers buying, no hover labels
  ItemType itemType = ItemType::GrabItem;
  // The item's colliders; their objects' layers and trigger switches follow the item's.
  std::vector<engine::Ref<engine::Collider>> col;
  engine::Vector3 localRotationInHand{0.0f};  // [degrees] local Euler angles at the item point

  // --- state ---
  // Held by a grab joint.
  bool grabbing() const { return _grabbing; }
  engine::Ref<engine::RigidBody> rb;  // found by SetRefs; empty for kinds that never look
  bool inInventory = false;       // set when it first enters the inventory; never cleared
  bool inentoryHandHold = false;  // the selected hand item of its inventory slot
  bool trainCollision = false;    // touches the train (set and cleared by the train's contacts)
  bool isFreeze = false;          // pinned to the train
  bool itemSold = false;          // a sell zone took it once

  // --- overridable hooks, in slot order ---
  void Start() override;             // before the first tick: SetRefs()
  virtual void OnFirstPosing();      // first placed at the inventory's item point
  virtual void OnSelect();           // its slot became selected
  virtual void OnUnSelect();         // its slot was unselected
  virtual bool CanDrop();            // may the inventory drop it
  virtual void OnTake();             // the grabber or the inventory takes it
  virtual void OnHoverEnter();       // the aim ray found it
  virtual void OnHoverExit();        // the aim ray left it
  virtual void OnUse();              // used (or bought)
  virtual void OnDrop();             // first step of a drop from the inventory
  virtual void SetActivePhysics(bool active);
  virtual void CancelForce();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnEnable() override;          // OnInitialize() on the first activation only
  void OnDisable() override;
  virtual void OnInitialize();       // one-time initialisation
  // Not a hook of the item's own: a destroyed item takes its grab joint and its hover
  // labels with it.
  void OnDestroy() override;

  // --- operations ---
  // Looks up the outline highlight and the body once (also done on demand, so an item
  // put into the inventory before its first tick still has them).
  void SetRefs();
  // Appends every collider on the object and below it to `col` (authoring aid).
  void CollectAllObjectColliders();
  void SetActive(bool active);
  // Places it at Inventory::itemPoint with localRotationInHand, physics off.
  void SetInventoryPosition();
  // Releases a grabbed item: joint gone, layer Item (or Wire for barbed wire).
  void OnPut();
  void OnDrag();
  // Destroys the item, releasing it from the grabber first.
  void RootDestroy();
  void OnTakeInvisible();
  // Pins (kinematic, red outline) or unpins it; the caller parents it.
  void Freeze(bool freeze);
  bool IsHoverUsable() const;
  bool IsHandUsable() const;

  // The outline highlight, if any (tests and the screenshot read it).
  engine::Outline* outline() const;
  bool hovered() const { return hover; }
  // The current grab joint's attachment point, or nullptr.
  engine::GameObject* attachmentPoint() const { return jointTransform.Get(); }

 protected:
  bool deathMark = false;  // used up: hovering no longer shows the labels

 private:
  void HandleInputBegin();
  void HandleInputEnd();
  // Creates "Attachment Point" tied to `body` by a grab joint and parented to the grabber's
  // camera; it moves `dragDepth` ahead of the screen centre once the joint is built
  // (GrabAttachment). Angular motion is locked when a pose is given.
  engine::GameObject* AttachJoint(engine::RigidBody* body, const engine::Vector3& attachmentPosition,
                                  const engine::Quaternion* desiredRotation);
  void SetLayerOnItem(int layer);

  engine::Ref<engine::Outline> _outline;
  bool _grabbing = false;
  bool hover = false;
  bool init = false;
  bool setRefs = false;
  float dragDepth = 0.0f;  // [m]
  engine::Ref<engine::GameObject> jointTransform;
};

}  // namespace game
