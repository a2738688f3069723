/*
 * Gathers the engine's own state into one JSON object, then passes that same object to each module
 * and last to StateDump, so a later writer works on top of the keys already set.
 */
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------- state dump

nlohmann::json Engine::DumpState() {
  nlohmann::json j;
  j["scene"] = _sceneName;
  j["frame"] = Time::frameCount;
  j["time"] = Time::timeAsDouble;
  j["unscaledTime"] = Time::unscaledTimeAsDouble;
  j["timeScale"] = Time::timeScale;
  j["objects"] = _objects.size();
  j["modules"] = moduleNames();
  j["log"] = {{"info", Log::Count(LogLevel::Info)},
              {"warning", Log::Count(LogLevel::Warning)},
              {"error", Log::Count(LogLevel::Error)}};
  // Module keys share the top level with the engine's keys above, so names must not clash.
  for (auto& m : _modules) m->Dump(j);
  StateDump::Fill(j);
  return j;
}

}  // namespace engine
