// The main run's touch controls at the three screen shapes a phone has (16:9, 4:3, 20:9):
// every control a finger may need at once is on screen and no two of them overlap (a tap
// meant for one must never reach another: Jump with an item in hand is not Drop).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/player/Controller.h"
#include "game/player/Grabber.h"
#include "game/player/Inventory.h"
#include "tests/support/TestEngine.h"

namespace {
namespace ui = engine::ui;

// Picks controls by their runtime type, so classes derived from these four count as well. A
// control with raycastTarget off is left out whatever its type, and the overlap test then ignores
// it.
bool Touchable(ui::Control* c) {
  return c->raycastTarget && (dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::Joystick*>(c) ||
                              dynamic_cast<ui::Toggle*>(c) || dynamic_cast<ui::Slider*>(c));
}

// The parameter is the screen's width and height in pixels, in that order.
struct TouchLayout : ::testing::TestWithParam<std::pair<int, int>> {
  testing_support::TestEngine t;
  void SetUp() override {
    engine::Input::Reset();
    content::Register();
    content::ForceTouchMode(true);
    engine::Screen::width = GetParam().first;
    engine::Screen::height = GetParam().second;
  }
  // Touch mode and screen size are global state that outlives the fixture. Without this reset,
  // later tests in the same process would run in touch mode at the last size used here.
  void TearDown() override {
    content::ForceTouchMode(false);
    engine::Screen::width = 1920;
    engine::Screen::height = 1080;
  }
};

TEST_P(TouchLayout, NoTwoTouchControlsOverlapAndAllAreOnScreen) {
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(3);
  // The buttons shown only when they apply, shown all at once: the worst case.
  auto* g = game::Grabber::instance;
  auto* inv = game::Inventory::instance;
  ASSERT_TRUE(g && inv && game::Controller::instance);
  // The casts give the list one element type, which the braces need. No frame runs between this
  // loop and the collection below, so no per-frame code can hide the buttons again.
  for (ui::Control* b : {static_cast<ui::Control*>(g->interactButton.Get()), static_cast<ui::Control*>(g->pinItemButton.Get()),
                         static_cast<ui::Control*>(inv->handButton.Get()), static_cast<ui::Control*>(inv->bagUseButton.Get()),
                         static_cast<ui::Control*>(inv->reloadGunButton.Get())})
    if (b) b->gameObject()->SetActive(true);

  std::vector<ui::Control*> controls;
  for (ui::Control* c : ui::VisibleControls())
    if (Touchable(c)) controls.push_back(c);
  // Runs parallel to controls: names[i] belongs to controls[i], which the failure messages below
  // rely on.
  std::vector<std::string> names;
  for (ui::Control* c : controls) names.push_back(c->gameObject()->name);
  // Guards the loops below, which would pass without checking anything if the list were empty.
  for (const char* must : {"Joystick", "Jump Button", "Run Button", "Interact Button", "Pin Button", "Hand Button",
                           "Bag Button", "Reload Button"})
    EXPECT_NE(std::find(names.begin(), names.end(), must), names.end()) << must << " is not shown";

  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  for (size_t i = 0; i < controls.size(); ++i) {
    const ui::Rect a = controls[i]->screenRect();
    EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max().x <= w && a.max().y <= h) << names[i] << " leaves the screen";
    // Starting at i + 1 compares each pair once and no control with itself: 8 controls make 28
    // pairs.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const ui::Rect b = controls[j]->screenRect();
      // Two rectangles are apart if a gap separates them on either axis. Shared edges are allowed:
      // one ending at x = 200 and another starting at 200 do not overlap.
      const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
      EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
    }
  }
}

// 1280x720 has the same shape as 1920x1080 at two thirds of the size, so it tests scale rather
// than shape.
INSTANTIATE_TEST_SUITE_P(Screens, TouchLayout,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1440, 1080}, std::pair{2400, 1080},
                                           std::pair{1280, 720}),
                         [](const auto& info) {
                           // Test name suffixes may hold only letters, digits and underscores,
                           // hence "1920x1080" with a plain x.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
