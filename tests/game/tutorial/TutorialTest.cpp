// The first run's tutorial: every trigger of its table played through the game's own hooks,
// the restart at every launch until it is finished, the finish itself (label and line
// hidden, completion stored and flushed, the first-launch flag cleared), the task label and
// the guide line with its targets.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "content/player/VitalsHud.h"
#include "content/scenes/TutorialHud.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/flow/GameManager.h"
#include "game/items/Money.h"
#include "game/items/SellZone.h"
#include "game/items/Shop.h"
#include "game/player/Player.h"
#include "game/train/TrainFuelZone.h"
#include "game/tutorial/TutorGold.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;
using game::Item;
using game::Tutorial;
using Step = Tutorial::TutorialStep;

// Writes the stored step directly and nothing else: no trigger runs, and the label and line target
// are not touched here. Tests use it to choose a starting step, then let a trigger or NextStep
// make the move under test.
void SetStep(Step s) { engine::KeyValueStore::SetInt("TutorialState", static_cast<int>(s)); }
Step step() { return Tutorial::TutorialState(); }

// Builds a world in which the tutorial can find its targets: the train and the save zone are made
// before BuildTutorial, because the line's places include the sell bin, the counter's coal and the
// firebox zone. The helpers dereference what they look up without null checks, so a missing part
// crashes the test instead of failing an expectation.
struct TutorialTest : testing_support::ItemsFixture {
  game::Train* train = nullptr;
  game::GameManager* manager = nullptr;
  Tutorial* tutorial = nullptr;
  engine::GameObject* saveZone = nullptr;
  void BeforeStart() override {
    content::ConfigurePlayerVitals(*game::Player::instance, content::RegisteredConfigs());
    // The manager only holds the first-launch flag here: it never gets to load a scene.
    auto* m = engine::GameObject::Create("Game Manager")->AddComponent<game::GameManager>();
    m->SetEnabled(false);
    manager = m;
    train = MakeTrain();
    saveZone = engine::Instantiate(engine::Templates::Find("Save Zone"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    BeforeTutorial();
    content::BuildTutorial(train->gameObject());
    tutorial = Tutorial::Instance;
  }
  // Hook for derived fixtures to seed the key-value store. It runs after the world is built but
  // before BuildTutorial, so the tutorial starts up with the seeded progress already in place.
  virtual void BeforeTutorial() {}
  engine::ui::Label* label() const { return tutorial->tutorialText.Get(); }
  bool labelShown() const { return label()->gameObject()->activeInHierarchy(); }
  bool lineShown() const { return tutorial->_tutorialLine->gameObject()->activeInHierarchy(); }
  engine::LineRenderer* line() const { return tutorial->_tutorialLine->_lineRenderer.Get(); }
  game::Shop* shop() const { return saveZone->GetComponentInChildren<game::Shop>(); }
  // The save zone can hold more than one SellZone; this picks the first that is not limited to
  // enemy items, or null if there is none.
  game::SellZone* sellZone() const {
    for (game::SellZone* z : saveZone->GetComponentsInChildren<game::SellZone>())
      if (!z->sellOnlyEnemy) return z;
    return nullptr;
  }
  // Looks for T on the spawned root object only, so the named template must carry the component
  // there.
  template <class T>
  T* SpawnAs(const char* name, const Vector3& at) {
    return engine::Instantiate(engine::Templates::Find(name), at, engine::Quaternion(1, 0, 0, 0))->GetComponent<T>();
  }
  Vector3 FuelZoneAt() const { return train->GetComponentInChildren<game::TrainFuelZone>()->transform()->position(); }
};

TEST_F(TutorialTest, AnUnfinishedTutorialStartsAtTheGoldBarWithItsLabelAndLine) {
  EXPECT_EQ(step(), Step::TakeTheGoldBar);
  EXPECT_TRUE(labelShown());
  EXPECT_TRUE(lineShown());
  EXPECT_EQ(label()->text, "Take the gold bar");
  // The line runs from the player's feet to the gold bar's place, both raised 0.1 m.
  const Vector3 feet = c->transform()->position() + Vector3(0, 0.1f, 0);
  EXPECT_LT(glm::distance(line()->GetPosition(0), feet), 0.05f);
  EXPECT_LT(glm::distance(line()->GetPosition(1),
                          Vector3(content::kTutorialGoldX, content::kTutorialGoldY + 0.1f, content::kTutorialGoldZ)),
            1e-4f);
  // Its texture scrolls at 2.5 units a second.
  const float before = line()->material()->mainTextureOffset.x;
  // The expected change of -2.5 at 2.5 units a second makes these 50 frames one second, or 0.02 s
  // each. The 0.05 tolerance is then one frame's scroll.
  Frames(50);
  EXPECT_NEAR(line()->material()->mainTextureOffset.x - before, -2.5f, 0.05f);
  // The world's places arrived: the first save zone's bin and the coal on its counter.
  EXPECT_EQ(tutorial->_tutorialLinePositions[1].Get(), sellZone()->gameObject());
  // This place serves the buying step. For the grabbing step the line has to find a loose coal
  // instead, as the last test checks.
  EXPECT_EQ(tutorial->_tutorialLinePositions[2].Get(), shop()->coal->gameObject());
  EXPECT_EQ(tutorial->_tutorialLinePositions[3].Get(), train->GetComponentInChildren<game::TrainFuelZone>()->gameObject());
}

// Seeds a step from the middle of the table without the completion flag, as a run that was quit
// before the end would leave it.
struct TutorialRelaunchTest : TutorialTest {
  void BeforeTutorial() override { SetStep(Step::BuyCoal); }
};
TEST_F(TutorialRelaunchTest, QuittingMidwayRestartsItAtTheFirstTaskNextLaunch) {
  EXPECT_EQ(step(), Step::TakeTheGoldBar);
  EXPECT_EQ(label()->text, "Take the gold bar");
  // The default of 1 means this holds whether the flag was never written or is stored as 1; only a
  // cleared flag fails it.
  EXPECT_EQ(engine::KeyValueStore::GetInt("IsFirstLaunch", 1), 1) << "the main run opens again";
}

// Seeds both the last step and the completion flag, in contrast to the relaunch fixture, which
// stores a step alone.
struct TutorialDoneTest : TutorialTest {
  void BeforeTutorial() override {
    SetStep(Step::End);
    engine::KeyValueStore::SetInt("TutorialComplete", 1);
  }
};
TEST_F(TutorialDoneTest, AFinishedTutorialStaysHiddenAndItsTriggersAreInert) {
  EXPECT_FALSE(labelShown());
  EXPECT_FALSE(lineShown());
  EXPECT_TRUE(engine::FindObjectsOfType<game::TutorGold>().empty()) << "no tutorial gold bar in later runs";
  // Money comes first so that an empty purse is not the reason the purchase below leaves the
  // tutorial alone.
  game::Player::instance->SetMoney(100.0f);
  shop()->coal->OnUse();
  Item* coal = Spawn("Coal", FuelZoneAt());
  Frames(5);
  (void)coal;
  EXPECT_EQ(step(), Step::End);
  EXPECT_FALSE(labelShown());
}

// Each trigger, from its step, through the hook the game itself calls.
TEST_F(TutorialTest, EveryTriggerMovesTheTutorialAsItsTableSays) {
  game::Player::instance->SetMoney(1000.0f);
  struct Row {
    const char* event;
    Step from, to;
    std::function<void()> act;
  };
  // Fetched once and used by the first two rows, so the bar has to outlive being taken in the
  // first.
  game::TutorGold* bar = engine::FindObjectsOfType<game::TutorGold>().front();
  Frames(30);  // the bar lies still
  const Vector3 sellAt = sellZone()->transform()->position() + Vector3(0, 0.8f, 0);
  auto sell = [&](const char* name) {
    // The name is copied because sell's parameter is gone by the time a row runs; the reference
    // captures point at locals of the test, which outlive the rows.
    return [&, name] {
      Spawn(name, sellAt)->sell = true;  // any sellable item counts, not only gold
      Frames(40);
    };
  };
  auto takeCoal = [&] {
    Item* coal = OnStand("Coal", 0.0f);
    LookAtItem(coal);
    Press({KeyCode::E});
  };
  // The order matters although each row sets its own starting step. The money row uses the first
  // Money in the world, which the sales before it leave behind. The lamp purchase expects the
  // label the money row has just set. The release row presses E to let go of the coal that the
  // grab row picked up.
  const Row rows[] = {
      {"the gold bar is taken", Step::TakeTheGoldBar, Step::SellGoldBar,
       [&] {
         bar->OnHoverEnter();
         bar->OnTake();
       }},
      {"the unsold bar loses the hover", Step::SellGoldBar, Step::TakeTheGoldBar,
       [&] {
         bar->OnHoverEnter();
         bar->OnHoverExit();
       }},
      {"another item is sold", Step::TakeTheGoldBar, Step::TakeMoney, sell("Lamp")},
      {"an item is sold", Step::SellGoldBar, Step::TakeMoney, sell("Gold Bar")},
      {"money is used", Step::TakeMoney, Step::BuyCoal, [&] { engine::FindObjectsOfType<game::Money>().front()->OnUse(); }},
      {"something else is bought", Step::BuyCoal, Step::BuyCoal, [&] { shop()->lamp->OnUse(); }},
      {"coal is bought", Step::BuyCoal, Step::GrabCoal, [&] { shop()->coal->OnUse(); }},
      {"coal is grabbed", Step::GrabCoal, Step::FillTrainWithCoal, takeCoal},
      {"the held coal is released", Step::FillTrainWithCoal, Step::GrabCoal, [&] { Press({KeyCode::E}); }},
      {"coal falls into the firebox", Step::GrabCoal, Step::End,
       [&] {
         Spawn("Coal", FuelZoneAt());
         Frames(5);
       }},
  };
  for (const Row& r : rows) {
    // Overrides wherever the last row ended: the lamp sale ends at TakeMoney, for example, and the
    // next row starts again from SellGoldBar.
    SetStep(r.from);
    r.act();
    Frames(1);
    EXPECT_EQ(static_cast<int>(step()), static_cast<int>(r.to)) << r.event;
    // At the end the label is hidden, so its visibility is checked and its text is not.
    if (r.to == Step::End) EXPECT_FALSE(labelShown()) << r.event;
    else EXPECT_EQ(label()->text, Tutorial::TaskText(r.to)) << r.event;
  }
}

TEST_F(TutorialTest, CoalThrownIntoTheFireboxAfterItsReleaseStillEndsIt) {
  SetStep(Step::FillTrainWithCoal);
  Item* coal = Spawn("Coal", FuelZoneAt() + Vector3(0, 1.5f, -0.2f));  // falling in from above
  // Letting go moves the step back from FillTrainWithCoal to GrabCoal while the coal is still in
  // the air. The firebox therefore has to accept coal at GrabCoal too, or a thrown piece would
  // never finish the tutorial.
  coal->OnPut();  // the throw: released on its way
  EXPECT_EQ(step(), Step::GrabCoal);
  Frames(40);
  EXPECT_EQ(step(), Step::End);
  EXPECT_TRUE(engine::Log::Contains("NextStep from GrabCoalEnd")) << "the two names joined";
}

TEST_F(TutorialTest, ReachingTheEndHidesItAndStoresItsCompletionAtOnce) {
  SetStep(Step::FillTrainWithCoal);
  // An argument of 1 moves on by one step, here from FillTrainWithCoal to End. No frame is run
  // afterwards, so the checks below see only what the call itself did.
  tutorial->NextStep(1);
  EXPECT_FALSE(labelShown());
  EXPECT_FALSE(lineShown());
  EXPECT_EQ(tutorial->_targetTutorialLineTransform.Get(), nullptr);
  EXPECT_TRUE(Tutorial::TutorialComplete());
  // With a default of 1, a result of 0 proves the flag was really written.
  EXPECT_EQ(engine::KeyValueStore::GetInt("IsFirstLaunch", 1), 0);
  // Flushed: the file on disk already says so.
  std::ifstream in(engine::KeyValueStore::path());
  std::stringstream text;
  text << in.rdbuf();
  // Matches the file's exact text, including the space after the colon, so a change to the store's
  // JSON layout would break this check.
  EXPECT_NE(text.str().find("\"TutorialComplete\": 1"), std::string::npos) << text.str();
}

// The Cash is placed closest to the origin, about 0.7 m away against 2.2 m for the nearer Money,
// so a search by distance alone would choose it. The second Money, at z 9, checks that the closer
// of two matches wins.
TEST_F(TutorialTest, TheLineFindsTheMoneyAndTheCoalOfTheirSteps) {
  auto* near = SpawnAs<game::Money>("Money", {1.0f, 0.2f, 2.0f});
  SpawnAs<game::Money>("Money", {1.0f, 0.2f, 9.0f});
  SpawnAs<game::Money>("Cash", {0.5f, 0.2f, 0.5f});  // cash of another name is not the sale's money
  Frames(10);
  SetStep(Step::SellGoldBar);
  tutorial->NextStep(1);
  EXPECT_EQ(label()->text, "Take money");
  EXPECT_EQ(tutorial->_targetTutorialLineTransform.Get(), near->gameObject());
  // The target is already set when NextStep returns; a frame is run before the line's drawn end
  // point is compared with it.
  Frames(1);
  EXPECT_LT(glm::distance(line()->GetPosition(1), near->transform()->position() + Vector3(0, 0.1f, 0)), 1e-3f);

  Item* coal = Spawn("Coal", {-1.0f, 0.2f, 1.0f});
  Frames(10);
  SetStep(Step::BuyCoal);
  tutorial->NextStep(1);
  EXPECT_EQ(label()->text, "Grab the coal");
  EXPECT_EQ(tutorial->_targetTutorialLineTransform.Get(), coal->gameObject()) << "not the counter's coal display";
}

}  // namespace
