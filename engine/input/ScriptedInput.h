#pragma once
// Scripted input for headless runs and tests: a text file of timed lines, one per line,
//
//   at SECONDS VERB ARGS...     when the unscaled time since the start reaches SECONDS
//   frame N VERB ARGS...        on the Nth frame (the first frame is 1)
//
// with '#' comments and blank lines allowed. The engine's verbs: down KEY, up KEY, press KEY
// (down for one frame), mouse DX DY, touch down|move|up ID X Y, pointer X Y (the mouse's
// place on screen), leftstick X Y and rightstick X Y (a controller's sticks, each -1..1),
// click NAME, dump FILE, quit;
// the game registers its own (RegisterCommand) before a script is read.
//
// Parsing checks every line before the run starts and converts each argument once, to its
// final type and range: a handler receives numbers, keys and words, never text to convert.
// Numbers are plain decimals (no nan, inf or hex). A bad line is reported with the file,
// the line number and the reason. Due lines are kept in time order, so a frame looks only
// at the lines that are due.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Module.h"
#include "engine/input/Input.h"

namespace engine {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument as the parser checked it.
struct ScriptArg {
  enum class Kind { Number, Integer, Key, Word, Phase };
  Kind kind = Kind::Word;
  double min = 0.0, max = 0.0;  // Number and Integer: the accepted range, inclusive

  static ScriptArg Number(double min, double max) { return {Kind::Number, min, max}; }
  static ScriptArg Integer(double min, double max) { return {Kind::Integer, min, max}; }
  static ScriptArg Key() { return {Kind::Key}; }
  static ScriptArg Word() { return {Kind::Word}; }
  static ScriptArg Phase() { return {Kind::Phase}; }  // a touch phase: down, move or up
};

// The arguments a handler receives, read by position with the kind it registered.
class ScriptArgs {
 public:
  using Value = std::variant<float, int, KeyCode, std::string, TouchPhase>;
  float Number(size_t i) const { return std::get<float>(_values.at(i)); }
  int Integer(size_t i) const { return std::get<int>(_values.at(i)); }
  KeyCode Key(size_t i) const { return std::get<KeyCode>(_values.at(i)); }
  const std::string& Word(size_t i) const { return std::get<std::string>(_values.at(i)); }
  TouchPhase Phase(size_t i) const { return std::get<TouchPhase>(_values.at(i)); }
  size_t size() const { return _values.size(); }
  std::vector<Value>& values() { return _values; }

 private:
  std::vector<Value> _values;
};

class ScriptedInput : public EngineModule {
 public:
  using Handler = std::function<void(const ScriptArgs& args)>;
  // Scripts larger than this are refused whole (a run reading /dev/zero ends at once).
  static constexpr size_t kMaxBytes = 16u << 20;

  // Registers (or replaces) a verb with the arguments it takes.
  static void RegisterCommand(std::string_view verb, std::vector<ScriptArg> args, Handler handler = {});
  // Sets the handler of a registered verb (the interface fills click).
  static void SetHandler(std::string_view verb, Handler handler);
  // Forgets a verb registered by the game (tests).
  static void UnregisterCommand(std::string_view verb);

  // Throws ScriptError("FILE:LINE: reason") on a malformed line, or "FILE: reason" when
  // the file cannot be read or is too large.
  static std::unique_ptr<ScriptedInput> FromFile(const std::string& path);
  static std::unique_ptr<ScriptedInput> FromText(std::string_view text, const std::string& name = "script");

  const char* Name() const override { return "scriptedInput"; }
  FramePlace Place() const override { return FramePlace::Input; }
  void BeginFrame() override;
  bool finished() const { return _nextByFrame >= _byFrame.size() && _nextByTime >= _byTime.size() && _pendingUps.empty(); }

 private:
  struct Event {
    double at;  // seconds, or the frame number
    int line;
    std::string verb;
    ScriptArgs args;
  };
  void Run(const Event& e);

  // Each list sorted by `at`, lines of one time in file order.
  std::vector<Event> _byFrame, _byTime;
  size_t _nextByFrame = 0, _nextByTime = 0;
  std::vector<const Event*> _due;  // this frame's lines, fired in file order
  struct PendingUp { KeyCode key; int64_t frame; };
  std::vector<PendingUp> _pendingUps;
};

}  // namespace engine
