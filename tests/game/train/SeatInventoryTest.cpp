// Sitting down at the controls puts the item in hand away, and standing up takes it out
// again; the inventory's buttons and slots hide while seated.
#include <gtest/gtest.h>

#include "game/player/InventorySlot.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using engine::KeyCode;

struct SeatInventory : testing_support::ItemsFixture {};

TEST_F(SeatInventory, TheSelectedSlotIsPutAwayWhileSeatedAndTakenOutOnStandingUp) {
  game::Train* train = MakeTrain();
  game::Item* lamp = Spawn("Lamp", {-30.0f, 0.5f, 30.0f});
  Frames(2);
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  Press({KeyCode::Alpha2});
  game::InventorySlot* held = slot(1);
  ASSERT_TRUE(held->selected());

  train->SeatDown();
  EXPECT_TRUE(train->controll());
  EXPECT_FALSE(held->selected());
  EXPECT_EQ(inv->currentSlot.Get(), held);  // remembered
  EXPECT_FALSE(inv->buttonsCont->activeSelf());
  EXPECT_FALSE(inv->slotsCont->activeSelf());

  c->TryJump();  // onTryJump stands the player up
  EXPECT_FALSE(train->controll());
  EXPECT_TRUE(held->selected());
  EXPECT_TRUE(inv->buttonsCont->activeSelf());
  EXPECT_TRUE(inv->slotsCont->activeSelf());
}

}  // namespace
