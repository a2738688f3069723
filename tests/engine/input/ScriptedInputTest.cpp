/*
 * Takes scripted input from text to game state: malformed text is refused with a message, and a
 * parsed script, added to an engine as a module, feeds keys, mouse motion and commands as frames
 * are stepped. Command names and arguments are checked while parsing, so a custom command has to
 * be registered before a text that uses it is read. The touch test goes without a script: it feeds
 * Input directly and calls NewFrame itself to part the frames. Loading from a file reports failure
 * with the same exception type as parsing.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(ScriptedInput, MalformedLinesNameTheLineAndTheReason) {
  // A fragment is searched for in the message, so the rest of the wording is free. Line numbers
  // count from 1: the first row has a good line before the bad one and expects 2. The last two
  // rows are well-formed numbers that are too large, 99999999999 for a 32-bit integer and 1e39 for
  // a float, whose limit is about 3.4e38.
  struct Case { const char* text; const char* fragment; } cases[] = {
      {"at 1 down W\nat x down W", "t.txt:2: 'x' is not a time"},
      {"frame -3 press Space", "t.txt:1: '-3' is not a frame number"},
      {"at 1 fly", "unknown command 'fly'"},
      {"at 1 down Banana", "unknown key 'Banana'"},
      {"at 1 mouse 5", "'mouse' takes 2 argument(s), got 1"},
      {"at 1 touch press 0 1 2", "touch phase must be down, move or up"},
      {"down W", "a line starts with 'at SECONDS' or 'frame N'"},
      {"at 2", "missing the command"},
      {"at 1 teleport 1 2 z", "'z' is not a number"},
      {"at 1 touch down 99999999999 1 2", "'99999999999' is not an integer"},
      {"at 1 mouse 1e39 0", "'1e39' is not a number"},
  };
  for (auto& c : cases) {
    try {
      ScriptedInput::FromText(c.text, "t.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // Comment lines, blank lines and a comment after a command are all accepted.
  EXPECT_NO_THROW(ScriptedInput::FromText("# a comment\n\nat 0.5 press Space  # jump\nframe 3 quit\n"));
}

TEST(ScriptedInput, EdgesLastOneFrameAndTimesUseUnscaledTime) {
  testing_support::TestEngine t;
  // "press" needs no matching "up": it releases the key in the next frame, while "down" holds
  // until "up".
  t.engine().AddModule(ScriptedInput::FromText("frame 2 press Space\nframe 2 down W\nframe 4 up W\nat 0.1 mouse 3 -2\n"));
  struct Probe : Behaviour {
    std::vector<std::string> seen;
    // Input is read inside Update, so "2: spaceDown" also shows that the script is applied before
    // Update in the same frame.
    void Update() override {
      std::string s = std::to_string(Time::frameCount) + ":";
      if (Input::GetKeyDown(KeyCode::Space)) s += " spaceDown";
      if (Input::GetKey(KeyCode::Space)) s += " space";
      if (Input::GetKeyUp(KeyCode::Space)) s += " spaceUp";
      if (Input::GetKeyDown(KeyCode::W)) s += " wDown";
      if (Input::GetKeyUp(KeyCode::W)) s += " wUp";
      // The keys give whole numbers here, so the cast just keeps the text short.
      s += " v=" + std::to_string(static_cast<int>(Input::GetAxis("Vertical")));
      if (Input::GetAxis("Mouse X") != 0) s += " mx=" + std::to_string(static_cast<int>(Input::GetAxis("Mouse X")));
      seen.push_back(s);
    }
  };
  Probe* p = GameObject::Create("probe")->AddComponent<Probe>();
  Time::timeScale = 0.0f;  // "at" lines keep working while the game is paused
  // Five frames of 0.02 reach 0.1, so the mouse line fires in frame 5. Scaled time would stay at 0
  // and the motion would not come.
  t.Frames(7, 0.02);
  const std::vector<std::string> expected = {
      "1: v=0", "2: spaceDown space wDown v=1", "3: spaceUp v=1", "4: wUp v=0", "5: v=0 mx=3", "6: v=0", "7: v=0"};
  EXPECT_EQ(p->seen, expected);
}

TEST(ScriptedInput, RegisteredCommandsReachTheirHandlers) {
  testing_support::TestEngine t;
  std::vector<std::string> got;
  // With "n" the argument has to be a number. It still reaches the handler as text, "25", while
  // "lots" is refused at parsing.
  ScriptedInput::RegisterCommand("hurt", "n", [&](const std::vector<std::string>& a) { got.push_back(a[0]); });
  t.engine().AddModule(ScriptedInput::FromText("frame 1 hurt 25\nframe 2 quit\n"));
  t.Frames(2);
  EXPECT_EQ(got, std::vector<std::string>{"25"});
  // The script raises a request that can be queried, and the engine is still there to ask
  // afterwards.
  EXPECT_TRUE(t.engine().quitRequested());
  EXPECT_THROW(ScriptedInput::FromText("frame 1 hurt lots"), ScriptError);
}

TEST(Input, TouchesKeepTheirIdsAndPhases) {
  testing_support::TestEngine t;
  Input::NewFrame();
  Input::FeedTouch(3, TouchPhase::Began, {100, 100});
  Input::FeedTouch(7, TouchPhase::Began, {500, 100});
  Input::FeedTouch(9, TouchPhase::Moved, {0, 0});  // never landed: ignored
  ASSERT_EQ(Input::touchCount(), 2);
  Input::NewFrame();
  Input::FeedTouch(3, TouchPhase::Moved, {110, 90});
  Input::FeedTouch(7, TouchPhase::Ended, {500, 100});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The difference from the last position: (110 - 100, 90 - 100).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
  // An ended touch stays readable for the rest of its frame and is dropped by the next NewFrame.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The index is a place in the current list. The finger id is what follows a touch from frame to
  // frame.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  // A touch without an event in this frame is still down and reads as stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(ScriptedInput, AMissingFileOrAFolderIsRefused) {
  testing_support::TempDir dir;
  EXPECT_THROW(ScriptedInput::FromFile(dir.File("absent.txt")), ScriptError);
  EXPECT_THROW(ScriptedInput::FromFile(dir.path()), ScriptError);  // reads as empty, not as a script
}
