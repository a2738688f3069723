#pragma once
// Scripted input for headless runs and tests: a text file of timed lines, one per line,
//
//   at SECONDS VERB ARGS...     when the unscaled time since the start reaches SECONDS
//   frame N VERB ARGS...        on the Nth frame (the first frame is 1)
//
// with '#' comments and blank lines allowed. Verbs: down KEY, up KEY, press KEY (down for
// one frame), mouse DX DY, touch down|move|up ID X Y, click NAME, teleport X Y Z,
// look X Y Z (aim at a world point), turn PITCH YAW (degrees), dump FILE, quit, and whatever the game registers (RegisterCommand).
// Parsing checks every line before the run starts; a bad line is reported with the file,
// the line number and the reason.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"

namespace engine {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptedInput : public EngineModule {
 public:
  using Handler = std::function<void(const std::vector<std::string>& args)>;

  // Argument kinds, one letter each: 'k' key name, 'n' number, 'i' integer, 'w' word,
  // 'p' touch phase (down, move, up).
  static void RegisterCommand(std::string_view verb, std::string_view argKinds, Handler handler = {});
  // Sets the handler of a registered verb (the game fills click, teleport, look and turn).
  static void SetHandler(std::string_view verb, Handler handler);

  // Throws ScriptError("FILE:LINE: reason") on a malformed line.
  static std::unique_ptr<ScriptedInput> FromFile(const std::string& path);
  static std::unique_ptr<ScriptedInput> FromText(const std::string& text, const std::string& name = "script");

  const char* Name() const override { return "scriptedInput"; }
  FramePlace Place() const override { return FramePlace::Input; }
  void BeginFrame() override;
  bool finished() const { return _next >= _events.size() && _pendingUps.empty(); }

 private:
  struct Event {
    bool byFrame;
    double at;       // seconds, or the frame number
    std::string verb;
    std::vector<std::string> args;
    int line;
  };
  void Run(const Event& e);

  std::vector<Event> _events;
  std::vector<bool> _fired;
  size_t _next = 0;  // events before this index have all fired
  struct PendingUp { int key; int64_t frame; };
  std::vector<PendingUp> _pendingUps;
};

}  // namespace engine
