// The start area's countdown: which numbers pop up for a duration, when the main run is
// asked for, the pop's growth and settle, and what leaving the area at each stage does.
#include "game/flow/LevelTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::SceneManager;
using engine::Time;
using engine::Vector3;
using game::LevelTimer;

constexpr double kDt = 1.0 / 60.0;

struct TimerFixture : ::testing::Test {
  static inline int mainBuilds = 0;
  testing_support::TestEngine t;
  LevelTimer* timer = nullptr;
  // Refs: loading the main run replaces the scene and frees them.
  engine::Ref<engine::ui::Label> heading;
  engine::Ref<engine::ui::Label> number;
  GameObject* player = nullptr;
  std::vector<std::string> shown;  // every text the number label took, in order
  double loadAt = -1.0;            // when the main run was built, in seconds from entering
  double clock = 0.0;

  void SetUp() override {
    mainBuilds = 0;
    SceneManager::RegisterScene("Timer Main", [] { ++mainBuilds; });
    engine::Engine::current->BeginConstruction();
    auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->_simulateSceneOrder = false;
    gm->_mainScene = "Timer Main";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    heading = engine::ui::AddControl<engine::ui::Label>("GameStartsIn", canvas->transform());
    heading->gameObject()->SetActive(false);
    number = engine::ui::AddControl<engine::ui::Label>("Countdown", canvas->transform());
    number->text = "authored placeholder";
    number->transform()->SetLocalScale(Vector3(0.5f));  // a rest scale that is not 1
    GameObject* area = GameObject::Create("Start Area");
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {4, 4, 4};
    timer = area->AddComponent<LevelTimer>();
    timer->_gameStartsInText = heading;
    timer->_countdownText = number;
    // The player: a kinematic body tagged "Player", moved in and out by the test.
    player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({0, 0, -10});
    player->AddComponent<engine::RigidBody>()->isKinematic = true;
    player->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    engine::Engine::current->EndConstruction();
    t.Frames(2);
  }
  void Enter() { player->transform()->SetPosition({0, 0, 0}); }
  void Leave() { player->transform()->SetPosition({0, 0, -10}); }
  // Steps frames, noting each new text of the number label and the moment of the load.
  void Run(double seconds) {
    for (double end = clock + seconds; clock < end - 1e-9; clock += kDt) {
      t.Frames(1, kDt);
      if (number && (shown.empty() || number->text != shown.back())) shown.push_back(number->text);
      if (mainBuilds > 0 && loadAt < 0) loadAt = clock;
    }
  }
  // Runs until the label shows `text` (at most `limit` seconds).
  bool RunUntilShown(const std::string& text, double limit = 10.0) {
    for (double end = clock + limit; clock < end; ) {
      Run(kDt);
      if (number && number->text == text) return true;
    }
    return false;
  }
};

TEST_F(TimerFixture, BeforeTheFirstTickTheLabelIsClearedAndItsScaleKept) {
  EXPECT_EQ(number->text, "");
  EXPECT_EQ(number->transform()->localScale(), Vector3(0.5f));
  EXPECT_FALSE(heading->gameObject()->activeSelf());
}

// Numbers shown and the time of the load: time stands still in every pop, so each number
// and "GO!" add a pop's length, and the pause after "GO!" comes last.
struct Sequence {
  float duration;
  std::vector<std::string> numbers;
  double loadAfter;  // [s] after entering
};
struct CountdownSequence : TimerFixture, ::testing::WithParamInterface<Sequence> {};

TEST_P(CountdownSequence, ShowsTheRoundedUpNumbersThenGoThenLoads) {
  const Sequence& s = GetParam();
  timer->_countdownDuration = s.duration;
  Enter();
  Run(s.loadAfter + 1.0);
  std::vector<std::string> expected = s.numbers;
  expected.push_back("GO!");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(mainBuilds, 1);
  EXPECT_NEAR(loadAt, s.loadAfter, 0.1);
}
INSTANTIATE_TEST_SUITE_P(Durations, CountdownSequence,
                         ::testing::Values(Sequence{3.0f, {"3", "2", "1"}, 3 + 4 * 0.5 + 0.5},
                                           Sequence{2.5f, {"3", "2", "1"}, 2.5 + 4 * 0.5 + 0.5},
                                           Sequence{1.0f, {"1"}, 1 + 2 * 0.5 + 0.5},
                                           Sequence{0.3f, {"1"}, 0.3 + 2 * 0.5 + 0.5}));

TEST_F(TimerFixture, APopGrowsToItsPeakThenSettlesBackToTheRestScale) {
  Enter();
  float peak = 0.0f, first = -1.0f;
  for (int i = 0; i < 40; ++i) {  // two thirds of a second: one whole pop of "3"
    t.Frames(1, kDt);
    const float s = number->transform()->localScale().x;
    if (first < 0.0f) first = s;
    peak = std::max(peak, s);
  }
  EXPECT_LT(first, 0.3f);           // starts from nothing
  EXPECT_NEAR(peak, 1.5f, 0.05f);   // absolute, not 1.5 x the rest scale (0.75)
  EXPECT_EQ(number->transform()->localScale(), Vector3(0.5f));  // back at rest
  EXPECT_TRUE(heading->gameObject()->activeSelf());
}

// Leaving at each stage: nothing loads, the label and heading clear, and coming back
// starts again from the top.
struct LeaveAt : TimerFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(LeaveAt, NothingLoadsAndComingBackStartsAgainFromThree) {
  Enter();
  ASSERT_TRUE(RunUntilShown(GetParam()));
  Run(0.6);  // past the pop: during "2" it counts, after "GO!" it is the pause before the load
  Leave();
  Run(0.1);
  EXPECT_FALSE(timer->isPlayerInside());
  EXPECT_EQ(number->text, "");
  EXPECT_FALSE(heading->gameObject()->activeSelf());
  Run(8.0);
  EXPECT_EQ(mainBuilds, 0);

  shown.clear();
  Enter();
  Run(1.0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "3");
}
INSTANTIATE_TEST_SUITE_P(Stage, LeaveAt, ::testing::Values("2", "GO!"),
                         [](const auto& info) { return std::string(info.param) == "2" ? "DuringTwo" : "AfterGo"; });

TEST_F(TimerFixture, LeavingInTheMiddleOfAPopLetsItSettleToTheRestScale) {
  Enter();
  Run(0.2);  // inside the first pop
  Leave();
  Run(0.6);
  EXPECT_EQ(number->transform()->localScale(), Vector3(0.5f));
  EXPECT_EQ(mainBuilds, 0);
}

TEST_F(TimerFixture, StoppedGameTimeHoldsTheCountdown) {
  Enter();
  Run(1.0);
  const std::string before = number->text;
  Time::timeScale = 0.0f;
  Run(10.0);
  EXPECT_EQ(number->text, before);
  EXPECT_EQ(mainBuilds, 0);
  Time::timeScale = 1.0f;
  Run(6.0);
  EXPECT_EQ(mainBuilds, 1);
}

}  // namespace
