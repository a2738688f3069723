/*
 * Parses script text into two sorted event lists, one keyed by frame and one by seconds, and plays
 * them into Input frame by frame. FromFile reads the bytes and hands them to FromText, which
 * checks each line against a verb table shared by all scripts. BeginFrame then releases earlier
 * presses, gathers the due events and passes them to Run. A verb must be registered before a
 * script using it is parsed, but its handler may be set later, because Run looks it up again when
 * the event fires.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// args fixes how many arguments the verb takes and their kinds. handler may be empty, in which
// case Run logs a warning unless it carries out the verb itself.
struct Command {
  std::vector<ScriptArg> args;
  ScriptedInput::Handler handler;
};

// Screen pixels and mouse axis units far beyond any screen still fit a float exactly enough.
constexpr double kMaxPixels = 1e5;
constexpr double kMaxMouse = 1e4;
constexpr double kMaxSeconds = 1e9;
// Below 2^53, so a frame number keeps its exact value when stored as the double Event::at.
constexpr int64_t kMaxFrame = int64_t{1} << 50;

// std::less<> lets find take a string_view without building a string. The engine verbs have no
// handlers here because Run carries them out itself, except click, which waits for SetHandler.
std::map<std::string, Command, std::less<>>& Commands() {
  using A = ScriptArg;
  static std::map<std::string, Command, std::less<>> c = {
      {"down", {{A::Key()}, {}}},
      {"up", {{A::Key()}, {}}},
      {"press", {{A::Key()}, {}}},
      {"mouse", {{A::Number(-kMaxMouse, kMaxMouse), A::Number(-kMaxMouse, kMaxMouse)}, {}}},
      {"touch",
       {{A::Phase(), A::Integer(0, std::numeric_limits<int>::max()), A::Number(-kMaxPixels, kMaxPixels),
         A::Number(-kMaxPixels, kMaxPixels)},
        {}}},
      {"pointer", {{A::Number(-kMaxPixels, kMaxPixels), A::Number(-kMaxPixels, kMaxPixels)}, {}}},
      {"leftstick", {{A::Number(-1, 1), A::Number(-1, 1)}, {}}},
      {"rightstick", {{A::Number(-1, 1), A::Number(-1, 1)}, {}}},
      {"click", {{A::Word()}, {}}},
      {"dump", {{A::Word()}, {}}},
      {"quit", {{}, {}}},
  };
  return c;
}

// The engine's own verbs, which the game cannot replace or remove.
bool IsEngineVerb(std::string_view v) {
  // Must list the same verbs as the initial table; one left out could be replaced or removed by
  // the game.
  return v == "down" || v == "up" || v == "press" || v == "mouse" || v == "touch" || v == "pointer" ||
         v == "leftstick" || v == "rightstick" || v == "click" || v == "dump" || v == "quit";
}

// Prints whole numbers in full, so a limit reads 2147483647 and not 2.14748e+09.
std::string Bound(double v) {
  char b[32];
  if (std::abs(v) < 1e15 && v == std::floor(v)) std::snprintf(b, sizeof b, "%.0f", v);
  else std::snprintf(b, sizeof b, "%g", v);
  return b;
}
std::string Range(const ScriptArg& a) { return " (" + Bound(a.min) + " to " + Bound(a.max) + ")"; }

// Converts one argument, or returns the reason it is refused.
std::string Convert(const ScriptArg& arg, const std::string& text, ScriptArgs::Value& out) {
  // An empty return means success and that out is set. Script text is passed through Quoted before
  // it goes into a message.
  const std::string quoted = "'" + Quoted(text) + "'";
  switch (arg.kind) {
    case ScriptArg::Kind::Key: {
      const KeyCode k = KeyFromName(text);
      if (k == KeyCode::None) return "unknown key " + quoted;
      out = k;
      return "";
    }
    case ScriptArg::Kind::Number: {
      double d = 0.0;
      const NumberRead r = ReadDecimal(text, d);
      if (r == NumberRead::NotANumber) return quoted + " is not a number (plain decimals only)";
      // Checked as a double before narrowing to float: 1.5 for a stick gives "'1.5' is out of
      // range (-1 to 1)".
      if (r == NumberRead::OutOfRange || d < arg.min || d > arg.max) return quoted + " is out of range" + Range(arg);
      out = static_cast<float>(d);
      return "";
    }
    case ScriptArg::Kind::Integer: {
      int64_t n = 0;
      const NumberRead r = ReadInteger(text, n);
      if (r == NumberRead::NotANumber) return quoted + " is not a whole number";
      if (r == NumberRead::OutOfRange || static_cast<double>(n) < arg.min || static_cast<double>(n) > arg.max)
        return quoted + " is out of range" + Range(arg);
      out = static_cast<int>(n);
      return "";
    }
    case ScriptArg::Kind::Phase:
      if (text == "down") out = TouchPhase::Began;
      else if (text == "move") out = TouchPhase::Moved;
      else if (text == "up") out = TouchPhase::Ended;
      else return "touch phase must be down, move or up, not " + quoted;
      return "";
    case ScriptArg::Kind::Word:
      out = text;
      return "";
  }
  return "unknown argument kind";
}

// A carriage return counts as white space, so files with CRLF line ends split the same way.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // White space at the end of the line leaves an empty span, which must not become a word.
    if (i > start) w.emplace_back(line.substr(start, i - start));
  }
  return w;
}
}  // namespace

// Events already parsed keep the arguments converted under the earlier registration, so a
// replacement has to accept the same kinds while such a script is still playing.
void ScriptedInput::RegisterCommand(std::string_view verb, std::vector<ScriptArg> args, Handler handler) {
  if (IsEngineVerb(verb)) throw std::logic_error("'" + std::string(verb) + "' is an engine script verb");
  Commands()[std::string(verb)] = {std::move(args), std::move(handler)};
}

// Matters only for click and the game's verbs, since Run never looks up a handler for the others.
// An empty handler detaches the verb and brings back the warning.
void ScriptedInput::SetHandler(std::string_view verb, Handler handler) {
  auto it = Commands().find(verb);
  if (it == Commands().end()) throw std::logic_error("no script verb '" + std::string(verb) + "' is registered");
  it->second.handler = std::move(handler);
}

void ScriptedInput::UnregisterCommand(std::string_view verb) {
  if (IsEngineVerb(verb)) return;
  if (auto it = Commands().find(verb); it != Commands().end()) Commands().erase(it);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromFile(const std::string& path) {
  std::error_code ec;
  // A folder opens and reads as an empty script: a run that silently gets no input.
  if (std::filesystem::is_directory(path, ec)) throw ScriptError(path + ": cannot open the input script: it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(path + ": cannot open the input script: " + std::strerror(errno));
  // Read at most one byte past the cap, so an endless source (/dev/zero, a pipe) stops.
  std::string text;
  char buffer[65536];
  // The size is tested before each chunk, so the text can pass the cap by up to one 64 KiB chunk
  // before the loop stops and the size check refuses it.
  while (in && text.size() <= kMaxBytes) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets the fail state, yet its bytes count, hence
    // gcount and the later test of bad() alone.
    text.append(buffer, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) throw ScriptError(path + ": cannot read the input script");
  if (text.size() > kMaxBytes) throw ScriptError(path + ": the input script is larger than 16 MiB");
  return FromText(text, path);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromText(std::string_view text, const std::string& name) {
  if (text.size() > kMaxBytes) throw ScriptError(name + ": the input script is larger than 16 MiB");
  auto script = std::unique_ptr<ScriptedInput>(new ScriptedInput());
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    // A last line without a newline ends at the text's end; start then moves past the size and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    // Counts blank and comment lines too, so reported numbers match the file.
    ++number;
    // Always throws, and the code below relies on that: after a failed check it goes on to use
    // w[2] or the iterator.
    auto fail = [&](const std::string& why) {
      throw ScriptError(name + ":" + std::to_string(number) + ": " + why + " in \"" + Quoted(raw) + "\"");
    };
    // '#' cuts the line wherever it stands, even inside a word, so no argument can contain one.
    const std::vector<std::string> w = Words(raw.substr(0, raw.find('#')));
    if (w.empty()) continue;
    if (w[0] != "at" && w[0] != "frame") fail("a line starts with 'at SECONDS' or 'frame N'");
    if (w.size() < 3) fail("missing the command after '" + w[0] + "'");
    Event e{0.0, number, w[2], {}};
    const bool byFrame = w[0] == "frame";
    if (byFrame) {
      int64_t f = 0;
      // Frame 0 is accepted and is already due at the first BeginFrame.
      if (ReadInteger(w[1], f) != NumberRead::Ok || f < 0 || f > kMaxFrame)
        fail("'" + Quoted(w[1]) + "' is not a frame number");
      e.at = static_cast<double>(f);
    } else if (ReadDecimal(w[1], e.at) != NumberRead::Ok || e.at < 0 || e.at > kMaxSeconds) {
      fail("'" + Quoted(w[1]) + "' is not a time in seconds");
    }
    auto it = Commands().find(e.verb);
    if (it == Commands().end()) fail("unknown command '" + Quoted(e.verb) + "'");
    const std::vector<ScriptArg>& kinds = it->second.args;
    // The first three words are the clock, its value and the verb: "frame 12 touch down 0 5 6" has
    // 7 words, which leaves the 4 arguments touch takes.
    if (w.size() - 3 != kinds.size())
      fail("'" + e.verb + "' takes " + std::to_string(kinds.size()) + " argument(s), got " + std::to_string(w.size() - 3));
    auto& values = e.args.values();
    values.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
      if (std::string why = Convert(kinds[i], w[3 + i], values[i]); !why.empty()) fail(why);
    (byFrame ? script->_byFrame : script->_byTime).push_back(std::move(e));
  }
  // Compares only the time; the stable sorts keep lines of equal time in file order.
  auto byAt = [](const Event& a, const Event& b) { return a.at < b.at; };
  std::stable_sort(script->_byFrame.begin(), script->_byFrame.end(), byAt);
  std::stable_sort(script->_byTime.begin(), script->_byTime.end(), byAt);
  return script;
}

// Has to run after Input::NewFrame, which would otherwise wipe the edges fed here before the game
// reads them.
void ScriptedInput::BeginFrame() {
  const int64_t frame = Time::frameCount;
  // Releases go before this frame's lines. With "press E" on frames 10 and 11, frame 11 feeds up
  // and then down, so the second press gets its own down edge instead of finding the key still
  // held.
  for (size_t i = 0; i < _pendingUps.size();) {
    if (_pendingUps[i].frame <= frame) {
      Input::FeedKey(_pendingUps[i].key, false);
      // i stays put because the next entry has slid into this place.
      _pendingUps.erase(_pendingUps.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Compared with a 1e-9 margin, since summed frame times can fall just short: ten steps of 0.1
  // add up to slightly under 1, and "at 1" should still fire on that frame.
  const double now = Time::unscaledTimeAsDouble;
  _due.clear();
  // Lines whose frame was skipped fire late instead of being lost. The stored pointers stay valid
  // because the event lists do not change after parsing.
  while (_nextByFrame < _byFrame.size() && static_cast<double>(frame) >= _byFrame[_nextByFrame].at)
    _due.push_back(&_byFrame[_nextByFrame++]);
  while (_nextByTime < _byTime.size() && now + 1e-9 >= _byTime[_nextByTime].at) _due.push_back(&_byTime[_nextByTime++]);
  // Lines due in the same frame run in the order the file gives them.
  if (_due.size() > 1)
    std::sort(_due.begin(), _due.end(), [](const Event* a, const Event* b) { return a->line < b->line; });
  for (const Event* e : _due) Run(*e);
}

void ScriptedInput::Run(const Event& e) {
  const ScriptArgs& a = e.args;
  if (e.verb == "down" || e.verb == "up" || e.verb == "press") {
    Input::FeedKey(a.Key(0), e.verb != "up");
    // The release waits for the next frame, so the game sees the key held for one whole frame.
    if (e.verb == "press") _pendingUps.push_back({a.Key(0), Time::frameCount + 1});
  } else if (e.verb == "mouse") {
    Input::FeedMouseMotion(a.Number(0), a.Number(1));
  } else if (e.verb == "pointer") {
    Input::FeedMousePosition(Vector2(a.Number(0), a.Number(1)));
  } else if (e.verb == "leftstick" || e.verb == "rightstick") {
    const Vector2 v(a.Number(0), a.Number(1));
    if (e.verb == "leftstick") Input::FeedLeftStick(v);
    else Input::FeedRightStick(v);
  } else if (e.verb == "touch") {
    const Vector2 p(a.Number(2), a.Number(3));
    Input::FeedTouch(a.Integer(1), a.Phase(0), p);
    // InputRecorder::OnTouch counts on this pointer move when it decides whether a pointer line is
    // needed, so the two must change together.
    Input::FeedMousePosition(p);
  } else if (e.verb == "dump") {
    StateDump::Write(a.Word(0));
  } else if (e.verb == "quit") {
    Engine::current->RequestQuit();
  } else {
    // Reached by click and the game's verbs. A verb unregistered since parsing ends in the same
    // warning as one without a handler, and the run goes on.
    auto it = Commands().find(e.verb);
    if (it != Commands().end() && it->second.handler) it->second.handler(a);
    else Log::Warning("script line " + std::to_string(e.line) + ": nothing handles '" + e.verb + "' in this scene yet");
  }
}

}  // namespace engine
