#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/WorldLabel.h"
#include "game/items/BagConfig.h"
#include "game/items/Item.h"

namespace game {

// The extra store in the first inventory slot: with the bag in hand, the item looked at is
// stashed (deactivated where it lies) and stashed items come back out one at a time, last
// in first out, where the player looks. A world label on the bag shows "count/capacity".
// It switches off the item machinery for itself: no body, no highlight, no physics.
// Hooks: overrides Item's (Start, OnTake, hover, physics, triggers do nothing).
// Reads BagConfig (content/config/bag.json).
class Bag : public Item {
 public:
  BagConfig config;
  engine::Ref<engine::GameObject> localCanvas;  // the label panel on the bag
  engine::Ref<engine::ui::WorldLabel> countText;
  std::vector<engine::Ref<Item>> items;  // oldest first

  void Start() override;
  void OnFirstPosing() override;
  bool CanDrop() override;
  void OnTake() override;
  void OnHoverEnter() override;
  void OnHoverExit() override;
  void OnUse() override;
  void SetActivePhysics(bool active) override;
  void CancelForce() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Takes the last stashed item out.
  void OnSpecialUse();

 private:
  void PutToBag();
  void DiscardFromBag();
  void UpdateCountText();
};

}  // namespace game
