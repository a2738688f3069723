/*
 * Checks text scripts that drive input: which lines are refused and with what message, on which
 * frame accepted lines fire, and what the input state then shows. FromText parses and converts the
 * whole text up front and throws ScriptError on a bad line; the result joins a TestEngine as a
 * module and acts as frames are stepped. Custom commands are registered through static calls
 * before the text using them is parsed. Their handlers capture test locals by reference, so the
 * command is unregistered before those locals go away. The touch test feeds Input directly
 * instead.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(ScriptedInput, MalformedLinesNameTheLineAndTheReason) {
  // Numbers too large for their type are still numbers: 1e39 overflows a float and 1e400 a double,
  // yet both get the range message, while nan, inf and hex forms are refused as not being plain
  // decimals. The first case puts its bad line second, so the message must say t.txt:2.
  struct Case { const char* text; const char* message; } cases[] = {
      {"at 1 down W\nat x down W", "t.txt:2: 'x' is not a time in seconds in \"at x down W\""},
      {"frame -3 press Space", "t.txt:1: '-3' is not a frame number in \"frame -3 press Space\""},
      {"frame 1.5 quit", "t.txt:1: '1.5' is not a frame number in \"frame 1.5 quit\""},
      {"at nan quit", "t.txt:1: 'nan' is not a time in seconds in \"at nan quit\""},
      {"at inf quit", "t.txt:1: 'inf' is not a time in seconds in \"at inf quit\""},
      {"at 1 fly", "t.txt:1: unknown command 'fly' in \"at 1 fly\""},
      {"at 1 down Banana", "t.txt:1: unknown key 'Banana' in \"at 1 down Banana\""},
      {"at 1 mouse 5", "t.txt:1: 'mouse' takes 2 argument(s), got 1 in \"at 1 mouse 5\""},
      {"at 1 touch press 0 1 2", "t.txt:1: touch phase must be down, move or up, not 'press' in \"at 1 touch press 0 1 2\""},
      {"down W", "t.txt:1: a line starts with 'at SECONDS' or 'frame N' in \"down W\""},
      {"at 2", "t.txt:1: missing the command after 'at' in \"at 2\""},
      {"at 1 mouse 1 z", "t.txt:1: 'z' is not a number (plain decimals only) in \"at 1 mouse 1 z\""},
      {"at 1 mouse nan 0", "t.txt:1: 'nan' is not a number (plain decimals only) in \"at 1 mouse nan 0\""},
      {"at 1 mouse -inf 0", "t.txt:1: '-inf' is not a number (plain decimals only) in \"at 1 mouse -inf 0\""},
      {"at 1 mouse 0x10 0", "t.txt:1: '0x10' is not a number (plain decimals only) in \"at 1 mouse 0x10 0\""},
      {"at 1 mouse 1e39 0", "t.txt:1: '1e39' is out of range (-10000 to 10000) in \"at 1 mouse 1e39 0\""},
      {"at 1 mouse 1e400 0", "t.txt:1: '1e400' is out of range (-10000 to 10000) in \"at 1 mouse 1e400 0\""},
      {"at 1 touch down 99999999999 1 2", "t.txt:1: '99999999999' is out of range (0 to 2147483647) in \"at 1 touch down 99999999999 1 2\""},
      {"at 1 touch down 1.5 1 2", "t.txt:1: '1.5' is not a whole number in \"at 1 touch down 1.5 1 2\""},
      {"at 1 touch down -1 1 2", "t.txt:1: '-1' is out of range (0 to 2147483647) in \"at 1 touch down -1 1 2\""},
      {"at 1 leftstick 0 1.5", "t.txt:1: '1.5' is out of range (-1 to 1) in \"at 1 leftstick 0 1.5\""},
      {"at 1 pointer 5", "t.txt:1: 'pointer' takes 2 argument(s), got 1 in \"at 1 pointer 5\""},
      // Control bytes are not echoed into the terminal, and a long line is cut short.
      {"at 1 down \x1b[31m", "t.txt:1: unknown key '?[31m' in \"at 1 down ?[31m\""},
      {"at 1 down aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "t.txt:1: unknown key 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...' in "
       "\"at 1 down aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\""},
  };
  for (auto& c : cases) {
    try {
      ScriptedInput::FromText(c.text, "t.txt");
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      // The whole text is compared, so any change to the wording, the quoting or the point where
      // long lines are cut must be made in the table too.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Comment lines, blank lines and a comment after a command are all accepted, which shows the
  // parser does not simply refuse everything.
  EXPECT_NO_THROW(ScriptedInput::FromText("# a comment\n\nat 0.5 press Space  # jump\nframe 3 quit\n"));
}

// Every argument arrives converted: tiny, signed and exponent forms that the standard
// readers throw on mid-run are read once here.
TEST(ScriptedInput, HandlersReceiveNumbersInTheirFinalTypeAndRange) {
  testing_support::TestEngine t;
  std::vector<float> got;
  ScriptedInput::RegisterCommand("probe", {ScriptArg::Number(-1e6, 1e6)}, [&](const ScriptArgs& a) { got.push_back(a.Number(0)); });
  // 1e-40 and 1.17e-38 lie below the smallest normal float (about 1.18e-38) and must survive as
  // subnormals; 1e-400 is too small even for a double and becomes 0. Both ends of the range,
  // 1000000 and -1e6, are allowed.
  struct Case { const char* text; float value; } cases[] = {
      {"1e-40", 1e-40f}, {"1.17e-38", 1.17e-38f}, {"1e-400", 0.0f}, {"-0.5", -0.5f},
      {"+3", 3.0f},      {".25", 0.25f},          {"5.", 5.0f},      {"1E3", 1000.0f},
      {"1000000", 1e6f}, {"-1e6", -1e6f},
  };
  std::string script;
  // Each case becomes its own line on frame 1, so a single step delivers all the values in table
  // order.
  for (auto& c : cases) script += std::string("frame 1 probe ") + c.text + "\n";
  t.engine().AddModule(ScriptedInput::FromText(script));
  t.Frames(1);
  // Stops the test on a wrong count, since the loop below uses positions in got to index cases.
  ASSERT_EQ(got.size(), std::size(cases));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].value) << cases[i].text;
  // One past the upper limit is refused while parsing, before any frame runs or the handler is
  // called.
  EXPECT_THROW(ScriptedInput::FromText("frame 1 probe 1000001"), ScriptError);
  ScriptedInput::UnregisterCommand("probe");
  // The same kind of line parsed while the command was registered; now the name is unknown, so
  // parsing depends on what is registered at that moment.
  EXPECT_THROW(ScriptedInput::FromText("frame 1 probe 1"), ScriptError);
  // The engine keeps its own verbs; the game cannot take one over.
  EXPECT_THROW(ScriptedInput::RegisterCommand("quit", {}), std::logic_error);
}

TEST(ScriptedInput, LinesFireInTimeOrderAndDueLinesInFileOrder) {
  testing_support::TestEngine t;
  std::vector<std::string> got;
  ScriptedInput::RegisterCommand("mark", {ScriptArg::Word()}, [&](const ScriptArgs& a) {
    // Prefixing the frame number makes one string show both when a line fired and its place among
    // the others.
    got.push_back(std::to_string(Time::frameCount) + a.Word(0));
  });
  t.engine().AddModule(ScriptedInput::FromText(
      "frame 3 mark c\nframe 1 mark a\nat 0.025 mark e\nframe 3 mark d\nat 0.005 mark b\nframe 5 mark g\nat 0.045 mark f\n"));
  // With steps of 0.01, frame 3 starts at 0.03 and is the first to reach 0.025, so "e" fires
  // there. In the same way 0.005 falls to frame 1 and 0.045 to frame 5.
  t.Frames(6, 0.01);
  ScriptedInput::UnregisterCommand("mark");
  // Frame N starts at N * dt: lines out of order in the file fire in time order, and lines
  // due in one frame fire in the order the file gives them.
  const std::vector<std::string> expected = {"1a", "1b", "3c", "3e", "3d", "5g", "5f"};
  EXPECT_EQ(got, expected);
}

TEST(ScriptedInput, AScriptPastTheCapIsRefusedWhole) {
  testing_support::TempDir dir;
  // Blank lines are valid script, so size is the only ground for refusing this text.
  std::string big(ScriptedInput::kMaxBytes + 1, '\n');
  EXPECT_THROW(ScriptedInput::FromText(big, "big.txt"), ScriptError);
  // Now exactly kMaxBytes long, which is accepted: the cap is inclusive.
  big.pop_back();
  EXPECT_NO_THROW(ScriptedInput::FromText(big, "big.txt"));
  try {
    // This device never reaches an end and has no useful size to ask for, so the cap has to hold
    // while reading.
    ScriptedInput::FromFile("/dev/zero");
    ADD_FAILURE() << "/dev/zero was read as a script";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "/dev/zero: the input script is larger than 16 MiB");
  }
}

TEST(ScriptedInput, EdgesLastOneFrameAndTimesUseUnscaledTime) {
  testing_support::TestEngine t;
  t.engine().AddModule(ScriptedInput::FromText("frame 2 press Space\nframe 2 down W\nframe 4 up W\nat 0.1 mouse 3 -2\n"));
  // Records one line per frame from Update, after the script has fed that frame's input. Axis
  // values here are whole, so the int casts only keep the text short.
  struct Probe : Behaviour {
    std::vector<std::string> seen;
    void Update() override {
      std::string s = std::to_string(Time::frameCount) + ":";
      if (Input::GetKeyDown(KeyCode::Space)) s += " spaceDown";
      if (Input::GetKey(KeyCode::Space)) s += " space";
      if (Input::GetKeyUp(KeyCode::Space)) s += " spaceUp";
      if (Input::GetKeyDown(KeyCode::W)) s += " wDown";
      if (Input::GetKeyUp(KeyCode::W)) s += " wUp";
      s += " v=" + std::to_string(static_cast<int>(Input::GetAxis("Vertical")));
      if (Input::GetAxis("Mouse X") != 0) s += " mx=" + std::to_string(static_cast<int>(Input::GetAxis("Mouse X")));
      seen.push_back(s);
    }
  };
  Probe* p = GameObject::Create("probe")->AddComponent<Probe>();
  Time::timeScale = 0.0f;  // "at" lines keep working while the game is paused
  // Frame 5 starts at 5 * 0.02 = 0.1, so the mouse line fires there, a due time equal to the
  // frame's start included. Space, pressed on frame 2, is released on frame 3 without a line of
  // its own.
  t.Frames(7, 0.02);
  const std::vector<std::string> expected = {
      "1: v=0", "2: spaceDown space wDown v=1", "3: spaceUp v=1", "4: wUp v=0", "5: v=0 mx=3", "6: v=0", "7: v=0"};
  EXPECT_EQ(p->seen, expected);
}

TEST(ScriptedInput, RegisteredCommandsReachTheirHandlers) {
  testing_support::TestEngine t;
  std::vector<std::string> got;
  ScriptedInput::RegisterCommand("hurt", {ScriptArg::Number(0, 100)}, [&](const ScriptArgs& a) { got.push_back(std::to_string(static_cast<int>(a.Number(0)))); });
  t.engine().AddModule(ScriptedInput::FromText("frame 1 hurt 25\nframe 2 quit\n"));
  t.Frames(2);
  EXPECT_EQ(got, std::vector<std::string>{"25"});
  EXPECT_TRUE(t.engine().quitRequested());
  // Checked while "hurt" is still registered, so the refusal comes from the argument; after
  // unregistering, the unknown command would throw the same type.
  EXPECT_THROW(ScriptedInput::FromText("frame 1 hurt lots"), ScriptError);
  ScriptedInput::UnregisterCommand("hurt");
}

TEST(Input, TouchesKeepTheirIdsAndPhases) {
  testing_support::TestEngine t;
  // Frames are begun by hand here, as the engine is never stepped in this test.
  Input::NewFrame();
  Input::FeedTouch(3, TouchPhase::Began, {100, 100});
  Input::FeedTouch(7, TouchPhase::Began, {500, 100});
  Input::FeedTouch(9, TouchPhase::Moved, {0, 0});  // never landed: ignored
  ASSERT_EQ(Input::touchCount(), 2);
  Input::NewFrame();
  Input::FeedTouch(3, TouchPhase::Moved, {110, 90});
  Input::FeedTouch(7, TouchPhase::Ended, {500, 100});
  // GetTouch takes a position in the list, not a finger id: 0 is finger 3 and 1 is finger 7.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the previous frame's position: 110 - 100 = 10 and 90 - 100 = -10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
  // An ended touch stays listed for the rest of its frame so the game can see the end; the next
  // NewFrame drops it.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  // Finger 3 had no event this frame, so NewFrame turned its Moved into Stationary while keeping
  // the touch.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// Blank text is a valid script, so a path that yields no content must raise an error rather than
// pass as a script that does nothing.
TEST(ScriptedInput, AMissingFileOrAFolderIsRefused) {
  testing_support::TempDir dir;
  EXPECT_THROW(ScriptedInput::FromFile(dir.File("absent.txt")), ScriptError);
  EXPECT_THROW(ScriptedInput::FromFile(dir.path()), ScriptError);  // reads as empty, not as a script
}
