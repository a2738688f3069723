// The input state the game reads: edges that last one frame, the named axes, and the same
// state whether a script or a game controller drives it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Runs a callback at the start of chosen frames, where platform events arrive.
class FeedModule : public EngineModule {
 public:
  std::map<int64_t, std::function<void()>> at;
  const char* Name() const override { return "feed"; }
  FramePlace Place() const override { return FramePlace::Input; }
  void BeginFrame() override {
    if (auto it = at.find(Time::frameCount); it != at.end()) it->second();
  }
};

// The defaulted comparison covers the edges and the axes exactly, floats included, so two equal
// snapshots match in all that Take reads.
struct Snapshot {
  bool held, down, up;
  float horizontal, vertical, mouseX, mouseY;
  bool operator==(const Snapshot&) const = default;
};
// Reads through Input alone, so a snapshot can't tell which device caused the state. The tests
// call it after a frame has finished, which relies on edges lasting until the next frame begins.
Snapshot Take(KeyCode k) {
  return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k), Input::GetAxis("Horizontal"),
          Input::GetAxis("Vertical"), Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
}
}  // namespace

TEST(InputState, DownAndUpEdgesLastExactlyOneFrame) {
  testing_support::TestEngine t;
  // The engine takes ownership. The returned pointer is used to fill in the callbacks and is good
  // while the engine lives.
  auto* feed = t.engine().AddModule(std::make_unique<FeedModule>());
  feed->at[2] = [] { Input::FeedKey(KeyCode::E, true); };
  feed->at[5] = [] { Input::FeedKey(KeyCode::E, false); };
  std::vector<Snapshot> seen;
  for (int i = 0; i < 6; ++i) {
    t.Frames(1);
    seen.push_back(Take(KeyCode::E));
  }
  // Index i is frame i + 1. Pressed at the start of frame 2 and released at the start of frame 5,
  // the key is held in frames 2 to 4 and already reads as up in frame 5.
  const bool held[] = {false, true, true, true, false, false};
  const bool down[] = {false, true, false, false, false, false};
  const bool up[] = {false, false, false, false, true, false};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(seen[i].held, held[i]) << "frame " << i + 1;
    EXPECT_EQ(seen[i].down, down[i]) << "frame " << i + 1;
    EXPECT_EQ(seen[i].up, up[i]) << "frame " << i + 1;
  }
}

TEST(InputState, PressAndReleaseInOneFrameStillShowBothEdges) {
  testing_support::TestEngine t;
  auto* feed = t.engine().AddModule(std::make_unique<FeedModule>());
  feed->at[1] = [] {
    // Both events arrive before the frame's state is read. Looking at the held flag alone would
    // miss such a tap, so the edges are kept apart from it.
    Input::FeedKey(KeyCode::Space, true);
    Input::FeedKey(KeyCode::Space, false);
  };
  t.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  t.Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST(InputState, AxisValues) {
  struct Case {
    std::vector<KeyCode> keys;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::W, KeyCode::A}, -1, 1},
      {{KeyCode::S, KeyCode::DownArrow}, 0, -1},
      {{KeyCode::A, KeyCode::D}, 0, 0},        // opposite keys cancel
      {{KeyCode::UpArrow, KeyCode::S}, 0, 0},
  };
  for (const Case& c : cases) {
    // Input's state is shared and no engine is made here, so keys from the row before would add to
    // this one.
    Input::Reset();
    for (KeyCode k : c.keys) Input::FeedKey(k, true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    // Two keys for one direction don't add up: S with DownArrow gives -1, not -2.
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
  }
  Input::Reset();
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);  // unknown names read 0
  // Mouse motion adds up within a frame and is gone the next.
  Input::FeedMouseMotion(1.5f, -0.5f);
  Input::FeedMouseMotion(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
  // Stands in for the frame start that an engine would otherwise bring.
  Input::NewFrame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST(InputState, ControllerSticksHaveADeadZoneAndReachFullScale) {
  Input::Reset();
  Gamepad::FeedAxis(GamepadAxis::LeftX, 0.1f);  // inside the dead zone
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Gamepad::FeedAxis(GamepadAxis::LeftX, 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Gamepad::FeedAxis(GamepadAxis::LeftX, -0.575f);  // halfway between dead zone and full tilt
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4f);
  Gamepad::FeedAxis(GamepadAxis::RightY, 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Look Y"), 1.0f);  // a rate, kept apart from the mouse's distance
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  // The right trigger and the right shoulder share Mouse0: held while either is.
  Gamepad::FeedAxis(GamepadAxis::RightTrigger, 1.0f);
  Gamepad::FeedButton(GamepadButton::RightShoulder, true);
  Gamepad::FeedAxis(GamepadAxis::RightTrigger, 0.0f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
  Gamepad::FeedButton(GamepadButton::RightShoulder, false);
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
  Gamepad::Release();
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

// The same moves, once from a script and once from a controller, frame by frame.
TEST(InputState, ScriptedAndControllerInputReachTheSameState) {
  // Makes a new engine for each run, so the second recording starts again at frame 1 and the two
  // line up by index.
  auto record = [](bool controller) {
    testing_support::TestEngine t;
    if (controller) {
      auto* feed = t.engine().AddModule(std::make_unique<FeedModule>());
      feed->at[2] = [] { Gamepad::FeedButton(GamepadButton::South, true); };
      // Space goes up and W goes down at the start of the same frame, as in the script, where a
      // press ends by itself one frame after it began.
      feed->at[3] = [] {
        Gamepad::FeedButton(GamepadButton::South, false);
        Gamepad::FeedButton(GamepadButton::DPadUp, true);
      };
      feed->at[5] = [] { Gamepad::FeedButton(GamepadButton::DPadUp, false); };
    } else {
      t.engine().AddModule(ScriptedInput::FromText("frame 2 press Space\nframe 3 down W\nframe 5 up W\n"));
    }
    std::vector<std::pair<Snapshot, Snapshot>> frames;
    for (int i = 0; i < 6; ++i) {
      t.Frames(1);
      frames.emplace_back(Take(KeyCode::Space), Take(KeyCode::W));
    }
    return frames;
  };
  const auto scripted = record(false), pad = record(true);
  // Stops the test on a mismatch, as the loop indexes both recordings by the length of the first.
  ASSERT_EQ(scripted.size(), pad.size());
  for (size_t i = 0; i < scripted.size(); ++i) {
    EXPECT_TRUE(scripted[i].first == pad[i].first) << "Space, frame " << i + 1;
    EXPECT_TRUE(scripted[i].second == pad[i].second) << "W, frame " << i + 1;
  }
  // Guards against two recordings that agree because no input arrived in either. Index 3 is frame
  // 4.
  EXPECT_EQ(scripted[3].second.vertical, 1.0f);  // W held on frame 4 drives "Vertical"
}
