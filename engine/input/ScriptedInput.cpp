#include "engine/input/ScriptedInput.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
struct Command {
  std::string kinds;
  ScriptedInput::Handler handler;
};
std::map<std::string, Command, std::less<>>& Commands() {
  static std::map<std::string, Command, std::less<>> c = {
      {"down", {"k", {}}},  {"up", {"k", {}}},   {"press", {"k", {}}},    {"mouse", {"nn", {}}},
      {"touch", {"pinn", {}}}, {"click", {"w", {}}}, {"teleport", {"nnn", {}}}, {"look", {"nnn", {}}},
      {"turn", {"nn", {}}},
      {"dump", {"w", {}}},  {"quit", {"", {}}},
  };
  return c;
}

bool ParseNumber(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    // Numbers end up as floats: one beyond their range would arrive as infinity.
    return used == s.size() && std::isfinite(out) && std::abs(out) <= std::numeric_limits<float>::max();
  } catch (...) {
    return false;
  }
}
bool ParseInt(const std::string& s, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

void ScriptedInput::RegisterCommand(std::string_view verb, std::string_view kinds, Handler handler) {
  Commands()[std::string(verb)] = {std::string(kinds), std::move(handler)};
}

void ScriptedInput::SetHandler(std::string_view verb, Handler handler) {
  auto& c = Commands();
  auto it = c.find(verb);
  if (it == c.end()) it = c.emplace(std::string(verb), Command{}).first;
  it->second.handler = std::move(handler);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromFile(const std::string& path) {
  std::ifstream in(path);
  std::error_code ec;
  // A folder opens and reads as an empty script: a run that silently gets no input.
  if (!in || std::filesystem::is_directory(path, ec)) throw ScriptError(path + ": cannot open the input script");
  std::stringstream ss;
  ss << in.rdbuf();
  return FromText(ss.str(), path);
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromText(const std::string& text, const std::string& name) {
  auto script = std::unique_ptr<ScriptedInput>(new ScriptedInput());
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    auto fail = [&](const std::string& why) {
      throw ScriptError(name + ":" + std::to_string(number) + ": " + why + " in \"" + line + "\"");
    };
    if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    if (w[0] != "at" && w[0] != "frame") fail("a line starts with 'at SECONDS' or 'frame N'");
    if (w.size() < 3) fail("missing the command after '" + w[0] + "'");
    Event e{w[0] == "frame", 0.0, w[2], {}, number};
    if (e.byFrame) {
      long long f;
      if (!ParseInt(w[1], f) || f < 0) fail("'" + w[1] + "' is not a frame number");
      e.at = static_cast<double>(f);
    } else if (!ParseNumber(w[1], e.at) || e.at < 0) {
      fail("'" + w[1] + "' is not a time in seconds");
    }
    auto it = Commands().find(e.verb);
    if (it == Commands().end()) fail("unknown command '" + e.verb + "'");
    const std::string& kinds = it->second.kinds;
    e.args.assign(w.begin() + 3, w.end());
    if (e.args.size() != kinds.size())
      fail("'" + e.verb + "' takes " + std::to_string(kinds.size()) + " argument(s), got " + std::to_string(e.args.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
      const std::string& a = e.args[i];
      double d;
      long long n;
      switch (kinds[i]) {
        case 'k':
          if (KeyFromName(a) == KeyCode::None) fail("unknown key '" + a + "'");
          break;
        case 'n':
          if (!ParseNumber(a, d)) fail("'" + a + "' is not a number");
          break;
        case 'i':
          // Integer arguments are read as ints (touch ids): a wider one would throw mid-run.
          if (!ParseInt(a, n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            fail("'" + a + "' is not an integer");
          break;
        case 'p':
          if (a != "down" && a != "move" && a != "up") fail("touch phase must be down, move or up, not '" + a + "'");
          break;
        default: break;
      }
    }
    script->_events.push_back(std::move(e));
  }
  script->_fired.assign(script->_events.size(), false);
  return script;
}

void ScriptedInput::BeginFrame() {
  const int64_t frame = Time::frameCount;
  for (size_t i = 0; i < _pendingUps.size();) {
    if (_pendingUps[i].frame <= frame) {
      Input::FeedKey(static_cast<KeyCode>(_pendingUps[i].key), false);
      _pendingUps.erase(_pendingUps.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  const double now = Time::unscaledTimeAsDouble;
  for (size_t i = _next; i < _events.size(); ++i) {
    if (_fired[i]) continue;
    const Event& e = _events[i];
    const bool due = e.byFrame ? static_cast<double>(frame) >= e.at : now + 1e-9 >= e.at;
    if (!due) continue;
    _fired[i] = true;
    Run(e);
  }
  while (_next < _events.size() && _fired[_next]) ++_next;
}

void ScriptedInput::Run(const Event& e) {
  const auto& a = e.args;
  auto num = [&a](size_t i) { return static_cast<float>(std::stod(a[i])); };
  if (e.verb == "down" || e.verb == "up" || e.verb == "press") {
    const KeyCode k = KeyFromName(a[0]);
    Input::FeedKey(k, e.verb != "up");
    if (e.verb == "press") _pendingUps.push_back({static_cast<int>(k), Time::frameCount + 1});
  } else if (e.verb == "mouse") {
    Input::FeedMouseMotion(num(0), num(1));
  } else if (e.verb == "touch") {
    const TouchPhase phase = a[0] == "down" ? TouchPhase::Began : a[0] == "move" ? TouchPhase::Moved : TouchPhase::Ended;
    const Vector2 p(num(2), num(3));
    Input::FeedTouch(std::stoi(a[1]), phase, p);
    Input::FeedMousePosition(p);
  } else if (e.verb == "dump") {
    StateDump::Write(a[0]);
  } else if (e.verb == "quit") {
    Engine::current->RequestQuit();
  } else {
    auto it = Commands().find(e.verb);
    if (it != Commands().end() && it->second.handler) it->second.handler(a);
    else Log::Warning("script line " + std::to_string(e.line) + ": nothing handles '" + e.verb + "' in this scene yet");
  }
}

}  // namespace engine
