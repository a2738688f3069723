// The item base: hover labels, taking without a grab, release layers, the tutorial calls,
// one-time initialisation, usability rules, destruction while held, and the sounds of
// pinning.
#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/Outline.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/items/WireEffect.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/items/ItemsFixture.h"
#include "tests/support/AudioTestSupport.h"

namespace {
using game::Item;
using game::Tutorial;
using Mode = game::Grabber::InteractionMode;
using engine::Vector3;

// Tests what items share whatever their type, partly by calling the hover, take and release
// methods directly and partly through the grabber with real key presses. MakeMarked assembles a
// bare item from its components for the cases that need control over its fields; the others spawn
// templates. An item's own grabbing state and the grabber's currentKeepItem are separate, which is
// why the destruction tests check that the two stay in step.
struct ItemTest : testing_support::ItemsFixture {};

// An item whose deathMark the test can set, counting its one-time initialisations.
class MarkedItem : public Item {
 public:
  int initialised = 0;
  // Sets the mark directly, so the hover rules can be tested without using an item up.
  void Kill() { deathMark = true; }
  // Does nothing but count, so the number is exactly how often the base class made the call.
  void OnInitialize() override { ++initialised; }
};

MarkedItem* MakeMarked(const Vector3& at) {
  engine::GameObject* go = engine::GameObject::Create("Marked");
  go->SetLayer(game::Layer::Item);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  // Kinematic, so the item stays where it is put instead of falling while frames run.
  go->AddComponent<engine::RigidBody>()->isKinematic = true;
  go->AddComponent<engine::Outline>();
  // Added after the collider, body and outline, so they exist when the item is activated.
  // Activation has happened by the time this function returns, without a frame being run, so the
  // fields below are set too late for OnInitialize to see them.
  auto* item = go->AddComponent<MarkedItem>();
  // The doubled backslash puts a backslash and an n into the name as two characters, not a real
  // line break.
  item->itemName = "Old\\nlamp";
  item->tags = "Rusty";
  item->col.emplace_back(box);
  return item;
}

bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }

TEST_F(ItemTest, HoverLabelsFollowShopAndDeathMarks) {
  MarkedItem* item = MakeMarked({0.0f, -10.0f, 0.0f});
  Frames(1);
  auto* name = inv->itemNameText.Get();
  auto* tags = inv->itemTagsText.Get();
  ASSERT_FALSE(Shown(name));

  item->OnHoverEnter();
  EXPECT_TRUE(Shown(name));
  EXPECT_TRUE(Shown(tags));
  EXPECT_EQ(name->text, "Old lamp") << "the line-break marker becomes one space";
  EXPECT_EQ(tags->text, "Rusty");
  EXPECT_TRUE(item->outline()->enabled());
  // A marker text: if the second enter wrote the label again, it would read "Old lamp".
  name->text = "untouched";
  item->OnHoverEnter();  // a second enter changes nothing
  EXPECT_EQ(name->text, "untouched");
  item->OnHoverExit();
  EXPECT_FALSE(Shown(name));
  EXPECT_FALSE(item->outline()->enabled());
  // Switched on by hand so that an exit which wrongly did its work would be seen hiding it.
  name->gameObject()->SetActive(true);
  item->OnHoverExit();  // an exit without a hover changes nothing
  EXPECT_TRUE(Shown(name));
  name->gameObject()->SetActive(false);

  // A shop display shows no labels and leaves them alone on exit.
  item->shopItem = true;
  item->OnHoverEnter();
  EXPECT_FALSE(Shown(name));
  // The outline still marks a shop display; it is just the labels that are held back.
  EXPECT_TRUE(item->outline()->enabled());
  name->gameObject()->SetActive(true);
  item->OnHoverExit();
  EXPECT_TRUE(Shown(name));
  name->gameObject()->SetActive(false);

  // A used-up item shows none, but its exit still hides them.
  item->shopItem = false;
  item->Kill();
  // The mark stops the labels from being shown but not from being hidden, so labels already on
  // screen when an item is used up do not stay there.
  item->OnHoverEnter();
  EXPECT_FALSE(Shown(name));
  name->gameObject()->SetActive(true);
  item->OnHoverExit();
  EXPECT_FALSE(Shown(name));
}

TEST_F(ItemTest, TakingANonGrabItemStopsItDeadWithoutAJoint) {
  Item* crate = Spawn("Crate", {0.0f, 3.0f, 4.0f});
  // 0.2 s of free fall, about 2 m/s at normal gravity, so there is real speed for OnTake to
  // cancel.
  Frames(10);
  ASSERT_LT(crate->rb->velocity().y, -0.5f) << "falling";
  // With this flag off, OnTake freezes the body where it is and makes no attachment point.
  crate->grabItem = false;
  crate->OnTake();
  EXPECT_TRUE(crate->rb->isKinematic);
  EXPECT_FALSE(crate->rb->useGravity);
  EXPECT_EQ(crate->rb->velocity(), Vector3(0.0f));
  EXPECT_FALSE(crate->grabbing());
  EXPECT_EQ(crate->attachmentPoint(), nullptr);
  // As a trigger the taken item no longer pushes against other bodies.
  EXPECT_TRUE(crate->col.front()->isTrigger);
}

TEST_F(ItemTest, ReleasedBarbedWireGoesToTheWireLayer) {
  Item* crate = Spawn("Crate", {0.0f, 0.3f, 4.0f});
  Item* wire = Spawn("Crate", {2.0f, 0.3f, 4.0f});
  // The wire is an ordinary crate whose child carries the effect, so the release has to look
  // through the children and not just at the item itself.
  engine::GameObject::Create("Barbs", wire->transform())->AddComponent<game::WireEffect>();
  for (Item* i : {crate, wire}) {
    i->OnTake();
    // While held, both share one layer; the difference appears on release.
    EXPECT_EQ(i->gameObject()->layer, static_cast<int>(game::Layer::HandItem));
    i->OnPut();
  }
  EXPECT_EQ(crate->gameObject()->layer, static_cast<int>(game::Layer::Item));
  EXPECT_EQ(wire->gameObject()->layer, static_cast<int>(game::Layer::Wire));
}

TEST_F(ItemTest, TakingAndReleasingFuelMovesTheTutorial) {
  engine::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
  // A tutorial starts at its first task on its first frame; the step is set after that.
  Frames(1);
  // The current step is kept in the key-value store as a number, so writing the key jumps straight
  // to it.
  engine::KeyValueStore::SetInt("TutorialState", static_cast<int>(Tutorial::TutorialStep::GrabCoal));
  Item* coal = Spawn("Coal", {0.0f, 0.2f, 3.0f});
  Item* crate = Spawn("Crate", {1.0f, 0.3f, 3.0f});
  Frames(1);
  // The crate goes first, while the step would still react, to show that the type of item decides.
  crate->OnTake();  // not fuel: no step
  EXPECT_EQ(Tutorial::TutorialState(), Tutorial::TutorialStep::GrabCoal);
  coal->OnTake();
  EXPECT_EQ(Tutorial::TutorialState(), Tutorial::TutorialStep::FillTrainWithCoal);
  // The two step names are joined in the log with nothing between them, hence the run-together
  // text.
  EXPECT_TRUE(engine::Log::Contains("NextStep from GrabCoalFillTrainWithCoal"));
  crate->OnPut();
  EXPECT_EQ(Tutorial::TutorialState(), Tutorial::TutorialStep::FillTrainWithCoal);
  // Letting go of the coal takes the tutorial back a step, so it can ask for the coal again.
  coal->OnPut();
  EXPECT_EQ(Tutorial::TutorialState(), Tutorial::TutorialStep::GrabCoal);
}

TEST_F(ItemTest, OnInitializeRunsOnTheFirstActivationOnly) {
  MarkedItem* item = MakeMarked({0.0f, -10.0f, 0.0f});
  EXPECT_EQ(item->initialised, 1);
  for (int i = 0; i < 3; ++i) {
    // Toggling activates the item three more times; the count must stay at the one from its
    // creation.
    item->SetActive(false);
    item->SetActive(true);
  }
  EXPECT_EQ(item->initialised, 1);
}

TEST_F(ItemTest, UsabilityRules) {
  using T = Item::ItemType;
  // A bandage and snake oil work from the hand and not on hover, whether invisible or not; money
  // is the other way round, and a lamp or torch allows neither.
  struct Row {
    T type;
    bool invisible;
    bool hover, hand;
  } rows[] = {
      {T::HealBandage, true, false, true}, {T::HealSnakeOil, false, false, true}, {T::Money, true, true, false},
      {T::Lamp, false, false, false},      {T::Torch, false, false, false},       {T::Axe, false, false, true},
  };
  // One item changes its type from row to row, so the answers must come from the current fields
  // and not from anything stored at initialisation.
  MarkedItem* item = MakeMarked({0.0f, -10.0f, 0.0f});
  for (const Row& r : rows) {
    item->itemType = r.type;
    item->invisibleItem = r.invisible;
    EXPECT_EQ(item->IsHoverUsable(), r.hover) << Item::ItemTypeName(r.type);
    EXPECT_EQ(item->IsHandUsable(), r.hand) << Item::ItemTypeName(r.type);
  }
  EXPECT_FALSE(inv->bag->IsHandUsable()) << "the bag is never used from the hand";
}

TEST_F(ItemTest, DestroyingAHeldItemReleasesTheGrabberFirst) {
  Item* crate = OnStand("Crate", 0.0f);
  LookAtItem(crate);
  Press({engine::KeyCode::E});
  ASSERT_EQ(g->currentKeepItem.Get(), crate);
  ASSERT_NE(crate->attachmentPoint(), nullptr);
  crate->RootDestroy();
  // Checked before a frame runs: the grabber has to let go during the call itself, so that it
  // never holds a destroyed item.
  EXPECT_EQ(g->currentKeepItem.Get(), nullptr);
  EXPECT_EQ(mode(), Mode::None);
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Crate"), nullptr);
  // The attachment point is an object of its own and would stay behind in the scene if the item
  // did not take it along.
  EXPECT_EQ(engine::GameObject::Find("Attachment Point"), nullptr);
}

TEST_F(ItemTest, DestroyingAnInventoryItemWithAJointLeavesTheHeldItemAlone) {
  // Taken into the inventory, a grab item keeps a joint; destroying it must not drop what
  // the player carries on the grabber.
  Item* lamp = Spawn("Lamp", {0.0f, 0.3f, 5.0f});
  Item* crate = OnStand("Crate", 0.0f);
  ASSERT_TRUE(inv->TryPutItemToInventory(lamp));
  // Called on the item directly, which gives it a joint without making it the grabber's kept item.
  lamp->OnTake();
  ASSERT_TRUE(lamp->grabbing());
  LookAtItem(crate);
  Press({engine::KeyCode::E});
  ASSERT_EQ(g->currentKeepItem.Get(), crate);
  lamp->RootDestroy();
  // The lamp also counts as grabbing, so that state alone must not release the grabber; what
  // matters is whether the kept item is the one being destroyed.
  EXPECT_EQ(g->currentKeepItem.Get(), crate);
  EXPECT_TRUE(crate->grabbing());
}

// Pinning plays the welding sound first, even when nothing gets pinned (a shop display
// touching the train); pinning something plays the pin sound too.
TEST_F(ItemTest, TheWeldingSoundPlaysWithNothingToPin) {
  auto* audio = &t.audio();
  audio->mixer()->AddGroup("Total", "", 0.0f);
  audio->mixer()->AddGroup("Sound", "Total", 0.0f);
  // The source, mixer and config are assigned to the manager before EndConstruction closes this
  // block, so it is fully set up from then on.
  engine::Engine::current->BeginConstruction();
  engine::GameObject* am = engine::GameObject::Create("AudioManager");
  auto* config = am->AddComponent<game::AudioConfig>();
  *config->Entry("WeldingToTheTrain") = {testing_support::Tone("weld", 300.0f, 1.0f), 1.0f, 1, 1};
  auto* manager = am->AddComponent<game::AudioManager>();
  auto* weld = engine::GameObject::Create("Sound", am->transform())->AddComponent<engine::AudioSource>();
  weld->outputAudioMixerGroup = "Sound";
  manager->soundSource = weld;
  manager->_mainMixer = audio->mixer();
  manager->_audioConfig = config;
  engine::Engine::current->EndConstruction();

  MakeTrain();
  Item* crate = OnStand("Crate", 0.0f);
  // Together these two flags offer the freeze, because the crate touches the train, yet leave
  // nothing to pin, because it is a shop display.
  crate->shopItem = true;
  crate->trainCollision = true;
  LookAt({0.0f, 1.6f, -5.0f});
  LookAtItem(crate);
  ASSERT_EQ(mode(), Mode::Buy);
  ASSERT_TRUE(g->canFreeze);
  // Silence beforehand ties the sound to the key press that follows.
  ASSERT_FALSE(weld->isPlaying());
  Press({engine::KeyCode::Z});
  EXPECT_TRUE(weld->isPlaying());
  // Neither the flag nor the parent changes, so the sound was played before the search for
  // something to pin came up empty.
  EXPECT_FALSE(crate->isFreeze);
  EXPECT_EQ(crate->transform()->parent(), nullptr);
}

}  // namespace
