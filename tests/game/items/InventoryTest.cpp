// The inventory and its slots: the bag's slot and four more, stacking, the full warning,
// number keys, reselecting, dropping (wall, open space, stacks, the last item), and the
// take/drop buttons.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;
using game::Item;

// Drives the inventory through direct calls, number keys and buttons, and checks the slots against
// the state of the items in them. Slot 0 is the bag, present from the start, and items taken later
// fill the slots from 1 on. The current slot and the selected state are separate: a slot can be
// current while the hand is empty, so the tests check both. Far sets items out 2 m apart, using a
// running count, so that they do not land on one another.
struct InventoryTest : testing_support::ItemsFixture {
  Item* Far(const char* name) { return Spawn(name, {10.0f, 0.5f, 10.0f + 2.0f * float(spawned++)}); }
  int spawned = 0;
  bool Shown(engine::Component* c) const { return c->gameObject()->activeSelf(); }
};

TEST_F(InventoryTest, TheBagTakesTheFirstOfFiveSlotsAndStacksShareOne) {
  // Checked before anything is picked up, since the slot indices used below rely on the bag being
  // at 0.
  ASSERT_EQ(inv->slots.size(), 1u);
  EXPECT_EQ(slot(0)->itemType(), Item::ItemType::Bag);
  EXPECT_EQ(inv->currentSlot.Get(), slot(0));
  EXPECT_FALSE(slot(0)->selected()) << "nothing is in hand at the start of a run";

  Item* lamp1 = Far("Lamp");
  Item* lamp2 = Far("Lamp");
  EXPECT_TRUE(inv->TryPutItemToInventory(lamp1));
  EXPECT_TRUE(inv->TryPutItemToInventory(lamp2));
  EXPECT_EQ(inv->slots.size(), 3u) << "a second lamp (not stackable) takes a slot of its own";
  EXPECT_TRUE(inv->TryPutItemToInventory(Far("Torch")));
  Item* gold = Far("Gold Bar");
  EXPECT_TRUE(inv->TryPutItemToInventory(gold));
  // Bag, lamp, lamp, torch and gold bar: from here on the torch is slot 3 and the gold bar slot 4.
  ASSERT_EQ(inv->slots.size(), 5u);
  EXPECT_TRUE(lamp1->inInventory);
  EXPECT_EQ(lamp1->transform()->parent(), inv->itemPoint->transform());
  EXPECT_FALSE(lamp1->gameObject()->activeSelf()) << "unselected slots keep their items hidden";
  // A carried item hangs under itemPoint with its physics off, so that the body does not move it
  // away from its parent.
  EXPECT_TRUE(lamp1->rb->isKinematic);

  Item* cash = Far("Cash Bundle");
  EXPECT_FALSE(inv->TryPutItemToInventory(cash)) << "a fifth new type does not fit";
  EXPECT_TRUE(engine::Log::Contains("Inventory is full! Cannot pick up item: Cash Bundle"));
  // A refused item must be left as it was, still in the world and without a parent.
  EXPECT_FALSE(cash->inInventory);
  EXPECT_EQ(cash->transform()->parent(), nullptr);
  EXPECT_TRUE(inv->warningRunning());

  // Joining a stack needs no new slot, so the limit of five does not apply.
  EXPECT_TRUE(inv->TryPutItemToInventory(Far("Gold Bar"))) << "another of a stackable type still fits";
  EXPECT_EQ(inv->slots.size(), 5u);
  EXPECT_EQ(slot(4)->items.size(), 2u);
  EXPECT_EQ(slot(4)->countText->text, "2");
  EXPECT_TRUE(Shown(slot(4)->countText.Get()));
  EXPECT_FALSE(Shown(slot(1)->countText.Get()));
  // The hand item changes when a slot is selected, not when a stack grows; the next Select picks
  // the newest.
  EXPECT_EQ(slot(4)->handItem.Get(), gold) << "an item joining a stack leaves the hand item alone";
  EXPECT_EQ(slot(3)->itemImage->sprite, inv->GetItemSprite(Item::ItemType::Torch));
  EXPECT_NE(slot(3)->itemImage->sprite, slot(1)->itemImage->sprite);
  // With the stack in hand, a newcomer joins it hidden: only the hand item may show.
  slot(4)->Select();
  Item* third = Far("Gold Bar");
  EXPECT_TRUE(inv->TryPutItemToInventory(third));
  EXPECT_FALSE(third->gameObject()->activeSelf());
}

// The run starts with the bag and then the player's start items, in their order.
struct StartItems : testing_support::ItemsFixture {
  // The start items are set before the scene starts because the inventory reads them as it starts.
  // They are templates, from which the slots receive their items.
  void BeforeStart() override {
    ASSERT_NE(game::Player::instance, nullptr);
    game::Player::instance->startItems = {&engine::Templates::Find("Torch"), &engine::Templates::Find("Lamp")};
  }
};

TEST_F(StartItems, TheInventoryTakesThePlayersStartItemsAfterTheBag) {
  ASSERT_EQ(inv->slots.size(), 3u);
  EXPECT_EQ(slot(0)->itemType(), game::Item::ItemType::Bag);
  // The torch is listed before the lamp, so a changed order would show in these two slots.
  EXPECT_EQ(slot(1)->itemType(), game::Item::ItemType::Torch);
  EXPECT_EQ(slot(2)->itemType(), game::Item::ItemType::Lamp);
  EXPECT_EQ(inv->bagSlot.Get(), slot(0));
}

TEST_F(InventoryTest, TheFullWarningFadesInShowsFadesOutAndRestarts) {
  // The bag already fills the single slot, so whatever is picked up next fails and starts the
  // warning.
  inv->config.maxItems = 1;
  auto* warning = inv->fullInventoryWarningText.Get();
  EXPECT_FALSE(inv->TryPutItemToInventory(Far("Lamp")));
  EXPECT_TRUE(Shown(warning));
  Frames(10);  // 0.2 s of the 0.3 s fade-in
  // The centre is 0.733, the value after 11 frames, and the margin of 0.08 also accepts 10 frames
  // (0.667), so the test does not depend on whether the fade takes a step in the frame it starts.
  EXPECT_NEAR(warning->alpha(), 0.2f / 0.3f + 0.02f / 0.3f, 0.08f);
  EXPECT_FALSE(inv->TryPutItemToInventory(Far("Torch")));
  EXPECT_LT(warning->alpha(), 0.1f) << "a new failure starts the fade-in again";
  // 0.32 s, just past the 0.3 s fade-in counted from the second failure.
  Frames(16);
  EXPECT_FLOAT_EQ(warning->alpha(), 1.0f);
  t.Seconds(2.0, 0.02);
  // Now 2.52 s after the restart: the time at full strength is over and the fade-out has begun but
  // not ended.
  Frames(10);
  EXPECT_GT(warning->alpha(), 0.0f);
  EXPECT_LT(warning->alpha(), 1.0f) << "fading out";
  Frames(20);
  EXPECT_FALSE(Shown(warning));
  EXPECT_FALSE(inv->warningRunning());
}

TEST_F(InventoryTest, NumberKeysSelectOneSlotAFrame) {
  Item* lamp = Far("Lamp");
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  // There are two slots, so key 3 points past the end of the list and must select nothing.
  Press({KeyCode::Alpha3});
  EXPECT_FALSE(slot(0)->selected());
  EXPECT_FALSE(slot(1)->selected());
  // Both keys go down in the same frame; the lower number wins and the other is ignored.
  Press({KeyCode::Alpha1, KeyCode::Alpha2});
  EXPECT_TRUE(slot(0)->selected());
  EXPECT_FALSE(slot(1)->selected());
  EXPECT_TRUE(inv->bag->gameObject()->activeSelf());
  Press({KeyCode::Alpha2});
  EXPECT_TRUE(slot(1)->selected());
  EXPECT_FALSE(slot(0)->selected());
  EXPECT_FALSE(inv->bag->gameObject()->activeSelf()) << "the previous hand item is hidden";
  EXPECT_TRUE(lamp->gameObject()->activeSelf());
  EXPECT_TRUE(lamp->inentoryHandHold);
  // The slot bar hidden (the driver's seat): the keys do nothing.
  inv->slotsCont->SetActive(false);
  // Slot 1 stays selected, where a working key would have moved the selection to the bag.
  Press({KeyCode::Alpha1});
  EXPECT_TRUE(slot(1)->selected());
}

TEST_F(InventoryTest, SelectingTheSelectedSlotEmptiesTheHand) {
  Item* old = Far("Gold Bar");
  Item* newest = Far("Gold Bar");
  ASSERT_TRUE(inv->TryPutItemToInventory(old));
  ASSERT_TRUE(inv->TryPutItemToInventory(newest));
  slot(1)->Select();
  EXPECT_EQ(slot(1)->handItem.Get(), newest) << "the newest of a stack is shown";
  EXPECT_TRUE(newest->gameObject()->activeSelf());
  // Selecting acts as a toggle: the slot stays current but gives up its hand item, and the item is
  // hidden again.
  slot(1)->Select();
  EXPECT_FALSE(slot(1)->selected());
  EXPECT_EQ(inv->currentSlot.Get(), slot(1));
  EXPECT_EQ(slot(1)->handItem.Get(), nullptr);
  EXPECT_FALSE(newest->gameObject()->activeSelf());
  // With an empty hand there is nothing to drop or use, so both buttons go.
  EXPECT_FALSE(Shown(inv->handButton.Get()));
  EXPECT_FALSE(Shown(inv->bagUseButton.Get()));
  // A third call brings back the newest bar, so emptying the hand lost neither the stack nor its
  // order.
  slot(1)->Select();
  EXPECT_EQ(slot(1)->handItem.Get(), newest);
  EXPECT_TRUE(newest->gameObject()->activeSelf());
}

TEST_F(InventoryTest, HandItemFollowsTheAnchorAfterTheControllerMoves) {
  Item* lamp = Far("Lamp");
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  slot(1)->Select();
  c->yRotation = 90.0f;
  Frames(1);
  // Checked a single frame after the turn: an item placed before the anchor moved would trail it
  // by a frame and miss this tight bound.
  EXPECT_LT(glm::distance(lamp->transform()->position(), inv->itemPoint->transform()->position()), 1e-4f);
}

TEST_F(InventoryTest, DroppingAgainstAWallAndInOpenSpace) {
  Item* lamp = Far("Lamp");
  Item* torch = Far("Torch");
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  ASSERT_TRUE(inv->TryPutItemToInventory(torch));
  // Taken once and used for both drops, since the view does not turn during the test.
  const Vector3 eye = cam->transform()->position();
  const Vector3 ahead = cam->transform()->forward();

  // Open space: 1 m along the aim ray, detached, physics on, thrown forward.
  slot(1)->Select();
  inv->DropItem();
  const engine::Ray ray = game::Grabber::GetRay();
  // The point is built from the same ray and the configured distance, so the check still holds if
  // dropDistance is changed.
  EXPECT_LT(glm::distance(lamp->transform()->position(), ray.GetPoint(inv->config.dropDistance)), 1e-4f);
  EXPECT_EQ(lamp->transform()->parent(), nullptr);
  EXPECT_FALSE(lamp->rb->isKinematic);
  // Carrying had made the item kinematic; both this and the flag above must be undone for it to
  // fall and collide again.
  EXPECT_FALSE(lamp->col.front()->isTrigger);
  EXPECT_TRUE(lamp->gameObject()->activeSelf());
  EXPECT_FALSE(lamp->inentoryHandHold);
  EXPECT_FALSE(lamp->inInventory) << "back in the world";
  EXPECT_TRUE(engine::Log::Contains("drop"));
  // The throw shows in the velocity once a frame has run.
  Frames(1);
  EXPECT_GT(glm::dot(lamp->rb->velocity(), ahead), 0.5f);

  // A wall closer than dropDistance: at its surface.
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  // The wall is 0.1 m thick, so its centre goes 0.05 m behind the wanted surface and its near face
  // stands 0.6 m from the eye.
  wall->transform()->SetPosition(eye + ahead * 0.6f + ahead * 0.05f);
  wall->AddComponent<engine::BoxCollider>()->size = {3.0f, 3.0f, 0.1f};
  Frames(1);
  // The lamp's slot went with the lamp, so the torch has moved up from index 2 to 1.
  ASSERT_EQ(inv->slots.size(), 2u);
  slot(1)->Select();
  ASSERT_EQ(slot(1)->handItem.Get(), torch);
  inv->DropItem();
  EXPECT_NEAR(glm::dot(torch->transform()->position() - eye, ahead), 0.6f, 0.01f);
}

TEST_F(InventoryTest, DroppingOneOfThreeStackedBringsUpTheNext) {
  Item* a = Far("Gold Bar");
  Item* b = Far("Gold Bar");
  Item* c3 = Far("Gold Bar");
  // The order matters: the last one put in is the first one shown and dropped.
  for (Item* i : {a, b, c3}) ASSERT_TRUE(inv->TryPutItemToInventory(i));
  slot(1)->Select();
  ASSERT_EQ(slot(1)->handItem.Get(), c3);
  inv->DropItem();
  EXPECT_EQ(slot(1)->items.size(), 2u);
  EXPECT_EQ(slot(1)->countText->text, "2");
  // The bar put in just before the dropped one takes its place in the hand, with no new Select.
  EXPECT_EQ(slot(1)->handItem.Get(), b);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_TRUE(b->inentoryHandHold);
  EXPECT_TRUE(slot(1)->selected());
  Frames(1);
  EXPECT_LT(glm::distance(b->transform()->position(), inv->itemPoint->transform()->position()), 1e-4f);
}

TEST_F(InventoryTest, DroppingTheLastItemOfTheOnlyOtherSlotLeavesTheBagSlotUnselected) {
  Item* lamp = Far("Lamp");
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  slot(1)->Select();
  inv->DropItem();
  Frames(1);
  ASSERT_EQ(inv->slots.size(), 1u);
  // The current slot falls back to the bag so that it never refers to the removed one, yet the bag
  // is not brought into the hand.
  EXPECT_EQ(inv->currentSlot.Get(), slot(0));
  EXPECT_FALSE(slot(0)->selected());
  EXPECT_EQ(inv->slotsCont->transform()->childCount(), 1) << "the empty slot is destroyed";
  // The bag refuses to be dropped.
  slot(0)->Select();
  // Dropping with the bag in hand changes nothing, so slot 0 can be relied on to remain.
  inv->DropItem();
  EXPECT_EQ(inv->slots.size(), 1u);
  EXPECT_FALSE(inv->canDrop());
}

TEST_F(InventoryTest, TakeAndDropButtonsAndKeys) {
  Item* coal = OnStand("Coal", -0.6f);
  Item* lamp = OnStand("Lamp", 0.6f);
  LookAtItem(coal);
  Frames(1);
  EXPECT_FALSE(inv->canTake()) << "fuel is never taken into the inventory";
  EXPECT_FALSE(Shown(inv->handButton.Get()));
  LookAtItem(lamp);
  Frames(1);
  EXPECT_TRUE(inv->canTake());
  EXPECT_TRUE(Shown(inv->handButton.Get()));
  EXPECT_EQ(inv->handButtonText->text, "Take");
  EXPECT_EQ(inv->useImage->sprite, inv->putSprite);
  Press({KeyCode::Q});
  EXPECT_TRUE(lamp->inInventory);
  // Taking the item also ends its hover, or the grabber would go on offering an item that is now
  // in a slot.
  EXPECT_EQ(g->currentHoverItem.Get(), nullptr);
  EXPECT_FALSE(Shown(g->interactButton.Get()));
  ASSERT_EQ(inv->slots.size(), 2u);
  slot(1)->Select();
  // Looks away from the stand, so that no item is aimed at and the shared button turns from taking
  // to dropping.
  LookAt({0.0f, 1.6f, -5.0f});
  Frames(1);
  EXPECT_TRUE(inv->canDrop());
  EXPECT_EQ(inv->handButtonText->text, "Drop");
  EXPECT_TRUE(inv->handButton->Click());
  EXPECT_EQ(lamp->transform()->parent(), nullptr);
  // A pinned or a shop item is never offered for taking either.
  Item* gold = OnStand("Gold Bar", 0.0f, 1.2f);
  LookAtItem(gold);
  Frames(1);
  EXPECT_TRUE(inv->canTake());
  // The flags below are set one at a time and cleared before the next, so that a refusal has a
  // single cause. A frame runs after each change because canTake is worked out again as frames
  // pass.
  gold->isFreeze = true;
  Frames(1);
  EXPECT_FALSE(inv->canTake());
  gold->isFreeze = false;
  gold->shopItem = true;
  Frames(1);
  EXPECT_FALSE(inv->canTake());
  // Nor are enemy remains: they are dragged to a bounty bin, never carried in the bag.
  gold->shopItem = false;
  gold->itemType = Item::ItemType::EnemyItem;
  Frames(1);
  EXPECT_FALSE(inv->canTake());
}

}  // namespace
