// The tutorial's task label in the main run at the screen shapes the game meets (16:9, 4:3,
// 20:9, and a small 16:9 window), desktop and touch: on screen, its longest task fits its
// box, and it covers no other control the run shows at the start (key hints, health,
// money, the touch buttons).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "game/tutorial/Tutorial.h"
#include "tests/support/TestEngine.h"

namespace {
namespace ui = engine::ui;

struct TaskLabelLayout : ::testing::TestWithParam<std::tuple<int, int, bool>> {
  testing_support::TestEngine t;
  void SetUp() override {
    engine::Input::Reset();
    content::Register();
    content::ForceTouchMode(std::get<2>(GetParam()));
    engine::Screen::width = std::get<0>(GetParam());
    engine::Screen::height = std::get<1>(GetParam());
  }
  void TearDown() override {
    content::ForceTouchMode(false);
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
  }
};

TEST_P(TaskLabelLayout, TheTaskIsOnScreenAndCoversNothingElse) {
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(3);
  ASSERT_NE(game::Tutorial::Instance, nullptr);
  ui::Label* task = game::Tutorial::Instance->tutorialText.Get();
  ASSERT_TRUE(task && task->gameObject()->activeInHierarchy()) << "a fresh store runs the tutorial";
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  const ui::Rect r = task->screenRect();
  EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max().x <= w && r.max().y <= h) << "it leaves the screen";
  // The longest task at the label's size, about half an em a letter, fits its box.
  const float scale = r.size.y / task->sizeDelta.y;
  const float longest = static_cast<float>(std::string("Fill the train with coal").size()) * task->fontSize * 0.5f * scale;
  EXPECT_LE(longest, r.size.x);
  for (ui::Control* c : ui::VisibleControls()) {
    if (c == task) continue;
    const ui::Rect b = c->screenRect();
    if (b.size.x * b.size.y > 0.25f * w * h) continue;  // panels behind everything (the touch-look area)
    const bool apart = r.max().x <= b.min.x || b.max().x <= r.min.x || r.max().y <= b.min.y || b.max().y <= r.min.y;
    EXPECT_TRUE(apart) << "the task covers " << c->gameObject()->name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TaskLabelLayout,
                         ::testing::Values(std::tuple{1920, 1080, false}, std::tuple{1440, 1080, false},
                                           std::tuple{2400, 1080, false}, std::tuple{1280, 720, false},
                                           std::tuple{1920, 1080, true}, std::tuple{1440, 1080, true},
                                           std::tuple{2400, 1080, true}),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "x" + std::to_string(std::get<1>(info.param)) +
                                  (std::get<2>(info.param) ? "Touch" : "Desktop");
                         });

}  // namespace
