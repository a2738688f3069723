// The bag: stashing and taking out through the inventory's bag button and key, capacity,
// last in first out, pinned items, placement against a wall and in open space, the label.
#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/tutorial/Tutorial.h"
#include "engine/ui/WorldLabel.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;
using game::Item;

struct BagTest : testing_support::ItemsFixture {
  game::Bag* bag() const { return inv->bag.Get(); }
  // Call this once per test: selecting a slot that is already selected empties the hand again. The
  // assertion returns from this helper only, so a failure here is recorded but the test goes on.
  void BagInHand() {
    slot(0)->Select();
    ASSERT_TRUE(slot(0)->selected());
  }
  // Stashes the item through the bag key while looking at it.
  void Stash(Item* item) {
    // Looking away first ends an earlier hover, so the item is entered anew. The extra frame lets
    // the inventory work out its offer before the key arrives.
    LookAt({0.0f, 1.6f, -5.0f});
    LookAtItem(item);
    Frames(1);
    Press({KeyCode::G});
  }
};

TEST_F(BagTest, StashesAndTakesOutLastInFirstOut) {
  BagInHand();
  EXPECT_EQ(bag()->countText->text, "0/10") << "authored text until the first stash";
  Item* crate = OnStand("Crate", 0.0f);
  LookAtItem(crate);
  Frames(1);
  EXPECT_TRUE(inv->canStash());
  EXPECT_EQ(inv->bagButtonText->text, "Stash");
  EXPECT_EQ(inv->bagImage->sprite, inv->bagTakeSprite);
  Press({KeyCode::G});
  // A stashed item is switched off and not destroyed, so the same pointer is valid when it comes
  // out again.
  EXPECT_FALSE(crate->gameObject()->activeSelf());
  EXPECT_EQ(bag()->items.size(), 1u);
  EXPECT_EQ(bag()->countText->text, "1/10");
  EXPECT_TRUE(engine::Log::Contains("put to bag"));

  Item* lamp = OnStand("Lamp", 0.8f);
  Stash(lamp);
  ASSERT_EQ(bag()->items.size(), 2u);

  LookAt({0.0f, 8.0f, 4.0f});  // the sky
  Frames(2);
  EXPECT_TRUE(inv->canUnstash());
  EXPECT_EQ(inv->bagButtonText->text, "Unstash");
  // Taken before the key press, because the item is placed along the aim of that moment.
  const engine::Ray ray = game::Grabber::GetRay();
  Press({KeyCode::G});
  EXPECT_TRUE(lamp->gameObject()->activeSelf()) << "the last one in comes out first";
  EXPECT_FALSE(crate->gameObject()->activeSelf());
  EXPECT_EQ(bag()->countText->text, "1/10");
  // Into open space: 1.25 m along the aim ray (then it falls).
  EXPECT_LT(glm::distance(lamp->transform()->position(), ray.origin + ray.direction * 1.25f), 0.1f);
  Frames(30);  // it falls out of the aim ray (pointing at it would offer to stash it again)
  Press({KeyCode::G});
  EXPECT_TRUE(crate->gameObject()->activeSelf());
  EXPECT_EQ(bag()->countText->text, "0/10");
  Frames(1);
  EXPECT_FALSE(inv->canUnstash()) << "an empty bag offers nothing";
}

TEST_F(BagTest, StashingNeedsTheBagInHand) {
  Item* crate = OnStand("Crate", 0.0f);
  LookAtItem(crate);
  Frames(1);
  // Same view as in the stashing test, but slot 0 is not selected. An item under the crosshair is
  // not enough, and the key has to respect that as well as the button.
  EXPECT_FALSE(inv->canStash());
  EXPECT_FALSE(inv->bagUseButton->gameObject()->activeSelf());
  Press({KeyCode::G});
  EXPECT_TRUE(crate->gameObject()->activeSelf());
}

TEST_F(BagTest, AFullBagLeavesTheItemInTheWorld) {
  // With room for one item the second stash overflows. The label reads 1/1 afterwards, so its
  // right-hand number follows the changed limit.
  bag()->config.maxCount = 1;
  BagInHand();
  Item* a = OnStand("Crate", -0.6f);
  Item* b = OnStand("Lamp", 0.6f);
  Stash(a);
  ASSERT_EQ(bag()->items.size(), 1u);
  Stash(b);
  // The refused item is neither hidden nor counted, so it cannot get lost between the world and
  // the bag.
  EXPECT_EQ(bag()->items.size(), 1u);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(bag()->countText->text, "1/1");
}

TEST_F(BagTest, AStashedPinnedItemIsUnpinnedAndLeavesTheTrain) {
  game::Train* train = MakeTrain();
  BagInHand();
  Item* crate = OnStand("Crate", 0.0f);
  // Builds the pinned state by hand: frozen, child of the train and marked as touching it. The
  // stash has to undo all three.
  crate->Freeze(true);
  crate->transform()->SetParent(train->transform());
  crate->trainCollision = true;
  Frames(1);
  LookAtItem(crate);
  Frames(1);
  EXPECT_FALSE(inv->canStash()) << "a pinned item is not offered";
  // Straight through the bag, as the stash itself allows it.
  g->SetInteractionMode(game::Grabber::InteractionMode::Grab);
  // The key would stop at canStash, so the bag is used directly. A pinned item in view gives mode
  // None, which is why Grab is set first.
  bag()->OnUse();
  EXPECT_FALSE(crate->isFreeze);
  EXPECT_EQ(crate->transform()->parent(), nullptr);
  EXPECT_FALSE(crate->trainCollision);
  // The body must be dynamic again, or the crate would hang in the air once it is taken out.
  EXPECT_FALSE(crate->rb->isKinematic);
}

TEST_F(BagTest, TakingOutAtAWallPlacesTheItemOnIt) {
  BagInHand();
  Item* lamp = OnStand("Lamp", 0.0f);
  Stash(lamp);
  ASSERT_FALSE(lamp->gameObject()->activeSelf());
  LookAt({0.0f, 1.6f, 5.0f});
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  const Vector3 eye = cam->transform()->position();
  // The wall is 0.1 thick, so its near face is at 0.85 - 0.05 = 0.8 from the eye. That is less
  // than the 1.25 used in open space, so the wall decides the place.
  wall->transform()->SetPosition(eye + Vector3(0.0f, 0.0f, 0.85f));
  wall->AddComponent<engine::BoxCollider>()->size = {3.0f, 3.0f, 0.1f};
  Frames(2);
  ASSERT_TRUE(inv->canUnstash());
  Press({KeyCode::G});
  EXPECT_NEAR(lamp->transform()->position().z, eye.z + 0.8f, 0.05f);
}

TEST_F(BagTest, CoalInTheBagMovesTheTutorial) {
  engine::GameObject::Create("Tutorial")->AddComponent<game::Tutorial>();
  // A tutorial starts at its first task on its first frame; the step is set after that.
  Frames(1);
  using Step = game::Tutorial::TutorialStep;
  engine::KeyValueStore::SetInt("TutorialState", static_cast<int>(Step::GrabCoal));
  BagInHand();
  Item* coal1 = OnStand("Coal", -0.6f);
  Item* coal2 = OnStand("Coal", 0.6f);
  Stash(coal1);
  EXPECT_EQ(game::Tutorial::TutorialState(), Step::FillTrainWithCoal);
  EXPECT_TRUE(engine::Log::Contains("next step"));
  Stash(coal2);
  EXPECT_EQ(game::Tutorial::TutorialState(), Step::FillTrainWithCoal) << "only at GrabCoal";
  LookAt({0.0f, 8.0f, 4.0f});
  Frames(1);
  Press({KeyCode::G});
  EXPECT_EQ(game::Tutorial::TutorialState(), Step::FillTrainWithCoal) << "another coal is still in the bag";
  Frames(30);
  Press({KeyCode::G});
  EXPECT_EQ(game::Tutorial::TutorialState(), Step::GrabCoal) << "the last coal left the bag";
}

}  // namespace
