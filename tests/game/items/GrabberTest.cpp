// The grabber: the interaction mode table, hover changes, the grab joint, pinning and
// unpinning, and the viewport helpers.
#include <gtest/gtest.h>

#include "game/items/GrabAttachment.h"

#include <string>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Outline.h"
#include "game/core/GameLayers.h"
#include "game/items/Weapon.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using game::Grabber;
using game::Item;
using Mode = Grabber::InteractionMode;
using engine::Vector3;

struct GrabberTest : testing_support::ItemsFixture {};

// A melee weapon that is ready whenever the test says so.
class ReadyWeapon : public game::Weapon {
 public:
  bool ready = true;
  // Replaces the weapon's own readiness check, so the test can switch between Attack and None with
  // one flag.
  bool CanAttack() override { return ready; }
};

// Records its hover calls in one shared journal.
class JournalItem : public Item {
 public:
  // Must be set before the item is first hovered, since both handlers write through it without a
  // check.
  std::vector<std::string>* journal = nullptr;
  void OnHoverEnter() override {
    Item::OnHoverEnter();
    journal->push_back("enter " + itemName);
  }
  void OnHoverExit() override {
    // Written before the base call and only while the item is still hovered, so an exit call on an
    // item that was not hovered leaves no entry.
    if (hovered()) journal->push_back("exit " + itemName);
    Item::OnHoverExit();
  }
};

// Counts its uses: a shop item is bought through its use.
class UseCounter : public Item {
 public:
  int uses = 0;
  void OnUse() override { ++uses; }
};

template <class T>
T* MakeItem(const char* name, const Vector3& at, game::Layer layer = game::Layer::Item) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->size = Vector3(0.4f);
  auto* body = go->AddComponent<engine::RigidBody>();
  body->isKinematic = true;  // hangs where it is put
  go->AddComponent<engine::Outline>();
  T* item = go->AddComponent<T>();
  item->itemName = name;
  item->col.emplace_back(box);
  return item;
}

TEST_F(GrabberTest, ModeTableFollowsTheCrosshair) {
  Item* crate = OnStand("Crate", 0.0f);
  LookAtItem(crate);
  EXPECT_EQ(g->currentHoverItem.Get(), crate);
  EXPECT_EQ(mode(), Mode::Grab);
  EXPECT_TRUE(g->interactButton->gameObject()->activeSelf());
  EXPECT_EQ(g->interactButtonText->text, "Grab");
  EXPECT_EQ(g->actionButtonImage->sprite, g->takeSprite);

  // A ready weapon in hand: a shop item still says Buy, a pinned item nothing, empty space
  // Attack.
  auto* weapon = MakeItem<ReadyWeapon>("Shovel", {0.0f, -5.0f, 0.0f});
  weapon->itemType = Item::ItemType::Shovel;
  // The bag holds slot 0, so the weapon lands in slot 1, which is then selected to bring it into
  // the hand.
  ASSERT_TRUE(inv->TryPutItemToInventory(weapon));
  slot(1)->Select();
  // The rows show which flag wins. Shop beats pinned (second row), pinned beats grab (third), and
  // invisible beats pinned (last). An item with none of the flags falls through to the weapon in
  // hand and gives Attack, just like empty space.
  struct Row {
    bool shop, pinned, grab, invisible;
    Mode expected;
  } rows[] = {
      {true, false, true, false, Mode::Buy},  {true, true, true, false, Mode::Buy},
      {false, true, true, false, Mode::None}, {false, false, true, false, Mode::Grab},
      {false, false, false, true, Mode::Use}, {false, false, false, false, Mode::Attack},
      {false, true, false, true, Mode::Use},
  };
  for (const Row& r : rows) {
    LookAt({0.0f, 1.6f, -5.0f});  // away: the hover ends (None), the next frame sees empty space
    Frames(1);
    EXPECT_EQ(mode(), Mode::Attack) << "empty space with a ready weapon";
    // The flags change while the crosshair is elsewhere, so the mode comes from a new hover and
    // not from one left over from the previous row.
    crate->shopItem = r.shop;
    crate->isFreeze = r.pinned;
    crate->grabItem = r.grab;
    crate->invisibleItem = r.invisible;
    LookAtItem(crate);
    EXPECT_EQ(mode(), r.expected) << "shop " << r.shop << " pinned " << r.pinned << " grab " << r.grab;
  }
  // A weapon that is not ready is still no hand item to use.
  weapon->ready = false;
  LookAt({0.0f, 1.6f, -5.0f});
  Frames(1);
  EXPECT_EQ(mode(), Mode::None);
}

TEST_F(GrabberTest, EmptySpaceWithAUsableHandItemShowsUse) {
  // Created far below the view, so it is not hovered before it goes into the inventory.
  auto* bandage = MakeItem<Item>("Bandage", {0.0f, -5.0f, 0.0f});
  bandage->itemType = Item::ItemType::HealBandage;
  bandage->invisibleItem = true;
  ASSERT_TRUE(inv->TryPutItemToInventory(bandage));
  slot(1)->Select();
  LookAt({0.0f, 1.6f, -5.0f});
  // With nothing under the crosshair the hand item decides the mode.
  EXPECT_EQ(mode(), Mode::Use);
  // A lamp in hand is never used from the hand.
  slot(1)->Select();  // empties the hand
  Item* lamp = Spawn("Lamp", {0.0f, -5.0f, 3.0f});
  // The bandage still occupies slot 1 although the hand is empty, so the lamp goes to slot 2.
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  slot(2)->Select();
  Frames(1);
  EXPECT_EQ(mode(), Mode::None);
}

TEST_F(GrabberTest, MovingStraightToAnotherItemExitsTheFirstBeforeEnteringTheSecond) {
  std::vector<std::string> journal;
  // The boxes are 0.4 wide and centred at -0.3 and 0.3, which leaves a gap from -0.1 to 0.1. The
  // crosshair can therefore rest on one without touching the other.
  auto* a = MakeItem<JournalItem>("A", {-0.3f, 1.6f, 2.0f});
  auto* b = MakeItem<JournalItem>("B", {0.3f, 1.6f, 2.0f});
  a->journal = b->journal = &journal;
  Frames(1);
  LookAtItem(a);
  ASSERT_EQ(g->currentHoverItem.Get(), a);
  ASSERT_TRUE(inv->itemNameText->gameObject()->activeSelf());
  EXPECT_TRUE(a->outline()->enabled());
  LookAtItem(b);
  // The order matters because both items share one name label: an exit of A arriving after the
  // entry of B would hide what B had just shown. There is no look into empty space between the
  // two, so the exit has to come from the change itself.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
  EXPECT_FALSE(a->outline()->enabled());
  EXPECT_TRUE(b->outline()->enabled());
  EXPECT_EQ(inv->itemNameText->text, "B");
  EXPECT_EQ(mode(), Mode::Grab);
}

TEST_F(GrabberTest, AColliderWithoutAnItemKeepsTheHover) {
  Item* crate = OnStand("Crate", 0.0f);
  LookAtItem(crate);
  ASSERT_EQ(g->currentHoverItem.Get(), crate);
  // A bare collider on the item layer right in front of the eye.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->SetLayer(game::Layer::Item);
  bare->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 0.8f);
  bare->AddComponent<engine::BoxCollider>()->size = Vector3(0.2f);
  Frames(2);
  EXPECT_EQ(g->currentHoverItem.Get(), crate);
  EXPECT_EQ(mode(), Mode::Grab);
  EXPECT_TRUE(crate->outline()->enabled());
}

TEST_F(GrabberTest, BuyingUsesTheShopItemAndLeavesItWhereItIs) {
  auto* wares = MakeItem<UseCounter>("Wares", {0.0f, 1.6f, 1.6f});
  wares->shopItem = true;
  LookAtItem(wares);
  ASSERT_EQ(mode(), Mode::Buy);
  Press({engine::KeyCode::E});
  EXPECT_EQ(wares->uses, 1);
  EXPECT_EQ(g->currentKeepItem.Get(), nullptr) << "a shop item is bought, not taken";
}

TEST_F(GrabberTest, GrabHangsTheItemOnAJointAheadOfTheCamera) {
  Item* crate = OnStand("Crate", 0.0f, 2.2f);
  LookAtItem(crate);
  Press({engine::KeyCode::E});
  ASSERT_EQ(g->currentKeepItem.Get(), crate);
  EXPECT_TRUE(crate->grabbing());
  EXPECT_EQ(crate->gameObject()->layer, static_cast<int>(game::Layer::HandItem));
  EXPECT_EQ(mode(), Mode::Put);
  EXPECT_EQ(g->interactButtonText->text, "Put");
  EXPECT_FALSE(inv->itemNameText->gameObject()->activeSelf()) << "taking ends the hover";
  engine::GameObject* point = crate->attachmentPoint();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->name, "Attachment Point");
  EXPECT_EQ(point->transform()->parent(), cam->transform());
  auto* joint = point->GetComponent<engine::ConfigurableJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody.Get(), crate->rb.Get());
  EXPECT_FLOAT_EQ(joint->xDrive.positionSpring, 600.0f);
  EXPECT_FLOAT_EQ(joint->slerpDrive.positionDamper, 6.0f);
  EXPECT_EQ(joint->angularXMotion, engine::ConfigurableJointMotion::Free);

  // The springs pull it to the point maxDragDistance straight ahead (sagging under its
  // weight by about m g / force), and it follows the view.
  Frames(100);
  const float drag = g->config.maxDragDistance;
  auto ahead = [&] { return cam->transform()->position() + cam->transform()->forward() * drag; };
  EXPECT_LT(glm::distance(point->transform()->position(), ahead()), 1e-3f);
  EXPECT_LT(glm::distance(crate->transform()->position(), ahead()), 0.25f);
  c->yRotation += 60.0f;
  Frames(100);
  EXPECT_LT(glm::distance(crate->transform()->position(), ahead()), 0.25f);

  Press({engine::KeyCode::E});
  EXPECT_FALSE(crate->grabbing());
  EXPECT_EQ(g->currentKeepItem.Get(), nullptr);
  EXPECT_EQ(crate->gameObject()->layer, static_cast<int>(game::Layer::Item));
  Frames(1);
  EXPECT_EQ(crate->attachmentPoint(), nullptr) << "the joint goes with the release";
}

// A wall or the floor on the line from the camera to the hold point: the point stays
// short of it by the attachment's clearance, so the springs never drag the item into it.
TEST_F(GrabberTest, AHeldItemStopsShortOfAWallOrTheFloorOnTheAimLine) {
  Item* crate = OnStand("Crate", 0.0f, 2.2f);
  LookAtItem(crate);
  Press({engine::KeyCode::E});
  ASSERT_EQ(g->currentKeepItem.Get(), crate);
  engine::GameObject* point = crate->attachmentPoint();
  ASSERT_NE(point, nullptr);
  c->xRotation = 0.0f;
  Frames(60);
  const Vector3 eye = cam->transform()->position();
  const auto* attachment = point->GetComponent<game::GrabAttachment>();
  ASSERT_NE(attachment, nullptr);
  const float clear = attachment->clearance;
  EXPECT_GT(clear, 0.05f);

  // A thin wall 0.9 m to the right (its near face at 0.85); the player turns to face it.
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform()->SetPosition(eye + Vector3(0.9f, 0.0f, 0.0f));
  wall->AddComponent<engine::BoxCollider>()->size = {0.1f, 3.0f, 3.0f};
  for (int i = 0; i < 30; ++i) {
    c->yRotation += 3.0f;
    Frames(1);
  }
  Frames(100);
  EXPECT_NEAR(point->transform()->position().x - eye.x, 0.85f - clear, 0.02f);
  EXPECT_LT(crate->transform()->position().x, eye.x + 0.85f - 0.15f) << "the crate stays off the wall";
  engine::Destroy(wall);
  Frames(100);
  EXPECT_NEAR(point->transform()->position().x - eye.x, g->config.maxDragDistance, 0.02f) << "back out once clear";

  // Straight down: the ground is nearer than the hold distance.
  c->xRotation = 90.0f;
  Frames(150);
  EXPECT_NEAR(point->transform()->position().y, clear, 0.02f);
  EXPECT_GT(crate->transform()->position().y, 0.1f) << "the crate rests above the ground, not in it";
}

TEST_F(GrabberTest, AMetalSheetIsHeldInItsFixedPose) {
  Item* sheet = OnStand("Metal Sheet", 0.0f, 1.4f);
  LookAtItem(sheet);
  Press({engine::KeyCode::E});
  ASSERT_TRUE(sheet->grabbing());
  auto* joint = sheet->attachmentPoint()->GetComponent<engine::ConfigurableJoint>();
  // Locked axes keep the sheet from swinging, so its pose relative to the camera is that of the
  // attachment point.
  EXPECT_EQ(joint->angularXMotion, engine::ConfigurableJointMotion::Locked);
  EXPECT_EQ(joint->angularZMotion, engine::ConfigurableJointMotion::Locked);
  Frames(60);
  const engine::Quaternion pose = engine::EulerToQuaternion(Vector3(-120.0f, 200.0f, 165.0f));
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the poses, so 0.9999 allows about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(sheet->attachmentPoint()->transform()->localRotation(), pose)), 0.9999f);
  // Turning the view turns the sheet with it.
  const engine::Quaternion before = glm::inverse(cam->transform()->rotation()) * sheet->transform()->rotation();
  c->yRotation += 45.0f;
  Frames(60);
  const engine::Quaternion after = glm::inverse(cam->transform()->rotation()) * sheet->transform()->rotation();
  // Compares the sheet's rotation as seen from the camera before and after the turn. The sheet is
  // dragged by physics, so the limit is looser: 0.995 is about 11 degrees.
  EXPECT_GT(std::abs(glm::dot(before, after)), 0.995f);
}

TEST_F(GrabberTest, PinningAHeldItemReleasesItFirstAndRidesTheTrain) {
  game::Train* train = MakeTrain();
  Item* crate = OnStand("Crate", 0.0f);
  LookAtItem(crate);
  Press({engine::KeyCode::E});
  ASSERT_TRUE(crate->grabbing());
  crate->trainCollision = true;  // as the train's contact marks it
  // The pin offer is worked out per frame, so the contact mark set by hand needs one frame to show
  // up in canFreeze.
  Frames(1);
  EXPECT_TRUE(g->canFreeze);
  EXPECT_EQ(g->pinButtonText->text, "Pin");
  EXPECT_TRUE(g->pinItemButton->gameObject()->activeSelf());
  Press({engine::KeyCode::Z});
  // The hold has to end with the pin. A crate that was both held and pinned would be tied to the
  // camera's joint and to the train at once.
  EXPECT_FALSE(crate->grabbing());
  EXPECT_EQ(g->currentKeepItem.Get(), nullptr);
  EXPECT_TRUE(crate->isFreeze);
  // Kinematic and without gravity, the crate is moved by its parent's transform alone.
  EXPECT_TRUE(crate->rb->isKinematic);
  EXPECT_FALSE(crate->rb->useGravity);
  EXPECT_EQ(crate->transform()->parent(), train->transform());
  EXPECT_EQ(crate->outline()->OutlineColor, g->config.freezeOutlineColor);

  // The pinned crate rides along with the moving train.
  const Vector3 offset = crate->transform()->position() - train->transform()->position();
  // The train is moved directly and not driven, so only the parenting can carry the crate. The
  // offset must stay the same.
  train->transform()->SetPosition(train->transform()->position() + Vector3(0.0f, 0.0f, 5.0f));
  Frames(3);
  EXPECT_LT(glm::distance(crate->transform()->position() - train->transform()->position(), offset), 1e-3f);
}

TEST_F(GrabberTest, UnpinningGivesGrabAtOnceAndKeepsTheTrainParent) {
  game::Train* train = MakeTrain();
  Item* crate = OnStand("Crate", 0.0f);
  crate->trainCollision = true;
  LookAtItem(crate);
  EXPECT_EQ(mode(), Mode::Grab);
  // Called directly, without the key, so the mode can be checked before a frame has passed.
  g->FreezeUnfreezeItemOnTrain();
  ASSERT_TRUE(crate->isFreeze);
  // The crosshair has not moved, yet pinning takes the Grab offer away immediately.
  EXPECT_EQ(mode(), Mode::None);
  Frames(1);
  EXPECT_TRUE(g->canUnfreeze);
  EXPECT_EQ(g->pinButtonText->text, "Unpin");
  EXPECT_EQ(g->pinButtonImage->sprite, g->unpinSprite);
  g->FreezeUnfreezeItemOnTrain();
  EXPECT_FALSE(crate->isFreeze);
  EXPECT_EQ(mode(), Mode::Grab) << "without waiting for a hover change";
  // Unpinning frees the body but leaves the crate under the train. Stashing in the bag, by
  // contrast, clears the parent.
  EXPECT_EQ(crate->transform()->parent(), train->transform());
  EXPECT_FALSE(crate->rb->isKinematic);
  EXPECT_EQ(crate->outline()->OutlineColor, g->config.defaultOutlineColor);
}

TEST_F(GrabberTest, SettingTheCurrentModeDoesNotTouchTheButton) {
  g->SetInteractionMode(Mode::Use);
  // The text is a marker: refreshing the button would overwrite it with the label of the mode. It
  // survives because setting the mode already in force returns without touching the button.
  g->interactButtonText->text = "changed";
  g->SetInteractionMode(Mode::Use);
  EXPECT_EQ(g->interactButtonText->text, "changed");
  g->SetInteractionMode(Mode::None);
  EXPECT_FALSE(g->interactButton->gameObject()->activeSelf());
}

TEST_F(GrabberTest, WorldPlanePointIsStraightAheadAtTheCentreAndFollowsTheFrustum) {
  const Vector3 eye = cam->transform()->position();
  const Vector3 centre = g->ScreenToWorldPlanePoint(2.0f, Grabber::GetScreenCenter());
  EXPECT_LT(glm::distance(centre, eye + cam->transform()->forward() * 2.0f), 1e-4f);
  // A corner of the viewport lies on the camera's own corner ray, at depth z.
  const Vector3 corner = Grabber::ViewportToWorldPlanePoint(*cam, 3.0f, {1.0f, 0.0f});
  const engine::Ray r = cam->ViewportPointToRay({1.0f, 0.0f, 0.0f});
  const Vector3 local = cam->transform()->InverseTransformPoint(corner);
  // The depth is measured along the camera's forward axis, so the distance from the eye to this
  // corner is more than 3.
  EXPECT_NEAR(local.z, 3.0f, 1e-4f);
  // The cross product of two unit vectors is near zero when they are parallel. The positive depth
  // checked above rules out the opposite direction.
  EXPECT_LT(glm::length(glm::cross(glm::normalize(corner - eye), r.direction)), 1e-4f);
  // Half of the test screen of 1920 by 1080.
  EXPECT_EQ(Grabber::GetScreenCenter(), engine::Vector2(960.0f, 540.0f));
}

}  // namespace
