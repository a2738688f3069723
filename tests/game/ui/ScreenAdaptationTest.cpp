// The screen manager's events, the five adaptive behaviours and the frame-rate overlay.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/AdaptiveSlicedImage.h"
#include "game/ui/AdaptiveUI.h"
#include "game/ui/AdaptiveUIBoth.h"
#include "game/ui/AdaptiveUIBothVertical.h"
#include "game/ui/AdaptiveUIVertical.h"
#include "game/ui/FPSDisplay2.h"
#include "game/ui/ScreenManager.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Screen;
using game::ScreenManager;

// What the manager raised, frame by frame.
struct Recorder {
  // Shared log of the fixture: each handler appends one line in the order the events arrive, so a
  // comparison checks order as well as content.
  std::vector<std::string> seen;
  // The events are static, so the handlers are registered under this recorder's address, the key
  // the destructor removes them by. Each one captures that address, so a recorder must not be
  // copied or moved once it listens.
  void Listen() {
    ScreenManager::onScreenRationChange.Add(this, [this](float r) { seen.push_back("change " + Text(r)); });
    ScreenManager::onScreenRationNormalize.Add(this, [this] { seen.push_back("normalize"); });
    ScreenManager::onScreenRationChangeVertical.Add(this, [this](float v) { seen.push_back("changeV " + Text(v)); });
    ScreenManager::onScreenRationNormalizeVertical.Add(this, [this] { seen.push_back("normalizeV"); });
    ScreenManager::onScreenChanged.Add(this, [this](float r) { seen.push_back("screen " + Text(r)); });
    ScreenManager::onScreenSizeChanged.Add(this, [this] { seen.push_back("size"); });
  }
  // Must drop every subscription made in Listen: the events outlive the recorder, and a handler
  // left behind would write into a destroyed vector in a later test.
  ~Recorder() {
    ScreenManager::onScreenRationChange.RemoveAll(this);
    ScreenManager::onScreenRationNormalize.RemoveAll(this);
    ScreenManager::onScreenRationChangeVertical.RemoveAll(this);
    ScreenManager::onScreenRationNormalizeVertical.RemoveAll(this);
    ScreenManager::onScreenChanged.RemoveAll(this);
    ScreenManager::onScreenSizeChanged.RemoveAll(this);
  }
  // Seven decimals turn the ratios into stable text: 1920 / 1080 becomes "1.7777778", which the
  // expected events spell out exactly.
  static std::string Text(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.7f", v);
    return b;
  }
};

struct Screens : ::testing::Test {
  testing_support::TestEngine t;
  Recorder rec;
  void SetUp() override { rec.Listen(); }
  // The screen size is static state, so a test that resizes would otherwise hand its size to the
  // next one.
  void TearDown() override {
    Screen::width = 1920;
    Screen::height = 1080;
  }
  void Size(int w, int h) {
    Screen::width = w;
    Screen::height = h;
  }
  // The events of one frame.
  std::vector<std::string> Frame() {
    // Clearing first drops whatever was raised since the last call, so the result holds this
    // frame's events alone.
    rec.seen.clear();
    t.Frames(1);
    return rec.seen;
  }
};

using Events = std::vector<std::string>;

struct ScreenCase {
  // Also becomes the test's name, so only letters, digits and underscores will do.
  const char* what;
  int width, height;
  Events first, second;  // the first two frames; none after
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.what; }
struct ScreenEvents : Screens, ::testing::WithParamInterface<ScreenCase> {};
TEST_P(ScreenEvents, RaisedOnChangeOnly) {
  const ScreenCase& c = GetParam();
  Size(c.width, c.height);
  GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
  EXPECT_EQ(Frame(), c.first);
  EXPECT_EQ(Frame(), c.second);
  EXPECT_EQ(Frame(), Events{});
}
// The horizontal events carry width / height and the vertical ones height / width. 16:9 lies on
// both limits and raises both changes. 2400x1080 gives 2.222, above 1.778, so it normalizes, while
// 1080 / 2400 = 0.45 is below 0.5625 and raises the vertical change. 4:3 is the reverse. Only the
// wide screen repeats its normalize in the second frame.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenEvents,
    ::testing::Values(
        ScreenCase{"exactly16by9", 1920, 1080, {"change 1.7777778", "changeV 0.5625000", "screen 1.7777778", "size"}, {}},
        ScreenCase{"phone2400x1080", 2400, 1080, {"normalize", "changeV 0.4500000", "screen 2.2222223", "size"}, {"normalize"}},
        ScreenCase{"tablet4by3", 1024, 768, {"change 1.3333334", "normalizeV", "screen 1.3333334", "size"}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Screens, ResizingRaisesTheSizeEventInThatFrame) {
  GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
  // Uses up the events of the starting screen, so the next frame shows the resize alone.
  Frame();
  Size(1920, 1200);  // another size, another ratio (and taller than 9:16: the vertical reset)
  EXPECT_EQ(Frame(), (Events{"change 1.6000000", "normalizeV", "screen 1.6000000", "size"}));
  Size(1200, 750);  // the same ratio: only the size changed
  EXPECT_EQ(Frame(), (Events{"size"}));
}

// Each behaviour on an element authored at scale 1 (a sliced image at 1.4), per screen.
struct ScaleCase {
  const char* what;
  int width, height;
  float ui, vertical, both, bothVertical, ppu;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.what; }
struct Adaptive : Screens, ::testing::WithParamInterface<ScaleCase> {};
TEST_P(Adaptive, ScalesForTheScreen) {
  const ScaleCase& c = GetParam();
  GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
  Frame();  // a 16:9 screen first
  // The null pointer only carries the component's type into the lambda and is never dereferenced.
  auto make = [](const char* name, auto* tag) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<std::remove_pointer_t<decltype(tag)>>();
    return g;
  };
  GameObject* ui = make("ui", static_cast<game::AdaptiveUI*>(nullptr));
  GameObject* vertical = make("vertical", static_cast<game::AdaptiveUIVertical*>(nullptr));
  GameObject* both = make("both", static_cast<game::AdaptiveUIBoth*>(nullptr));
  GameObject* bothVertical = make("bothVertical", static_cast<game::AdaptiveUIBothVertical*>(nullptr));
  GameObject* sliced = GameObject::Create("sliced");
  auto* image = sliced->AddComponent<engine::ui::Image>();
  image->type = engine::ui::Image::Type::Sliced;
  // Set before the behaviour is added, so that it finds 1.4 as the authored value.
  image->pixelsPerUnitMultiplier = 1.4f;
  sliced->AddComponent<game::AdaptiveSlicedImage>();
  Size(c.width, c.height);
  Frame();
  EXPECT_NEAR(ui->transform()->localScale().x, c.ui, 1e-5f);
  EXPECT_NEAR(vertical->transform()->localScale().x, c.vertical, 1e-5f);
  EXPECT_NEAR(both->transform()->localScale().x, c.both, 1e-5f);
  EXPECT_NEAR(bothVertical->transform()->localScale().x, c.bothVertical, 1e-5f);
  EXPECT_NEAR(image->pixelsPerUnitMultiplier, c.ppu, 1e-5f);
  // Compared exactly on all three axes; 1, 0.75 and 1.25 have exact float values.
  EXPECT_EQ(both->transform()->localScale(), engine::Vector3(c.both)) << "uniform";
}
// Each factor is the screen's ratio over the 16:9 one. For 4:3, 1.3333 / 1.7778 = 0.75, the image
// gets 1.4 * 0.75 = 1.05, and the vertical ratio gives 0.75 / 0.5625 = 4/3. For 2400x1080 these
// are 1.25 and 0.45 / 0.5625 = 0.8. The one-way behaviours stay at 1 on the side they don't
// handle.
INSTANTIATE_TEST_SUITE_P(Screens, Adaptive,
                         ::testing::Values(ScaleCase{"s16by9", 1920, 1080, 1.0f, 1.0f, 1.0f, 1.0f, 1.4f},
                                           ScaleCase{"s4by3", 1024, 768, 0.75f, 1.0f, 0.75f, 4.0f / 3.0f, 1.05f},
                                           ScaleCase{"s2400x1080", 2400, 1080, 1.0f, 0.8f, 1.25f, 0.8f, 1.4f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Screens, ReactivatingAppliesTheNewScreenFromTheFirstDefault) {
  GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
  GameObject* g = GameObject::Create("element");
  g->transform()->SetLocalScale(engine::Vector3(2.0f));
  auto* a = g->AddComponent<game::AdaptiveUI>();
  Size(1024, 768);
  Frame();
  EXPECT_NEAR(g->transform()->localScale().x, 1.5f, 1e-5f);
  g->SetActive(false);
  Size(1280, 1024);  // 5:4, while inactive: no listener
  Frame();
  EXPECT_NEAR(g->transform()->localScale().x, 1.5f, 1e-5f);
  g->SetActive(true);
  // No frame runs in between, so activation itself must apply the screen. The result is 2 * 0.703
  // = 1.406; starting from the current 1.5 would give 1.055.
  EXPECT_NEAR(g->transform()->localScale().x, 2.0f * 1.25f / (16.0f / 9.0f), 1e-5f);
  EXPECT_EQ(a->defaultScale, 2.0f);
}

TEST(FrameRate, RingFillsThenReadsTheSteadyRate) {
  testing_support::TestEngine t;
  GameObject* g = GameObject::Create("fps");
  auto* label = g->AddComponent<engine::ui::Label>();
  auto* fps = g->AddComponent<game::FPSDisplay2>();
  fps->_FPSText = label;
  t.Frames(1, 0.02);
  EXPECT_EQ(engine::Time::targetFrameRate, 60);
  // The smoothed time starts at 0: 0.1 of the frame, about 500 fps (truncated); 59 empty
  // samples pull the average down and leave the lowest at 0.
  EXPECT_NEAR(fps->HighestPfs(), 500, 1);
  EXPECT_EQ(fps->LowersFPS(), 0);
  EXPECT_EQ(fps->AverageFPS(), fps->HighestPfs() / 60);
  // 0.1 of 20 ms is 2.0 ms. The average is an integer division, 500 / 60 = 8, and 499 would give 8
  // too.
  EXPECT_EQ(label->text, "2.0 ms\n Average FPS: 8\n Highest FPS: " + std::to_string(fps->HighestPfs()) + ".\n Lowers FPS: 0");
  // Long enough for the smoothed time to settle at 20 ms and for all 60 samples to be replaced,
  // the early zeros and the 500 included.
  t.Frames(400, 0.02);
  EXPECT_NEAR(fps->LowersFPS(), 50, 1);
  EXPECT_NEAR(fps->HighestPfs(), 50, 1);
  EXPECT_NEAR(fps->AverageFPS(), 50, 1);
  EXPECT_EQ(label->text.substr(0, 7), "20.0 ms");
  fps->_fpsTarget = 0;
  t.Frames(1, 0.02);
  EXPECT_EQ(fps->AverageFPS(), 0);
  // The display set this static to 60, and no fixture here puts it back.
  engine::Time::targetFrameRate = -1;
}

}  // namespace
