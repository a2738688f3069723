/*
 * Collects JSON providers by key in one process-wide map and, on request, writes the current
 * engine's dump as indented text. Write works through Engine::current, so an engine must exist by
 * then.
 */
#include "engine/core/StateDump.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Files.h"

namespace engine {
namespace {
std::map<std::string, StateDump::Provider, std::less<>>& Providers() {
  static std::map<std::string, StateDump::Provider, std::less<>> p;
  return p;
}
}  // namespace

void StateDump::Register(std::string_view key, Provider p) { Providers()[std::string(key)] = std::move(p); }
void StateDump::Unregister(std::string_view key) {
  auto& p = Providers();
  if (auto it = p.find(key); it != p.end()) p.erase(it);
}

void StateDump::Fill(nlohmann::json& root) {
  // A provider that sets nothing leaves a new key as null. None may unregister itself while it
  // runs, as erasing the current entry would break this loop.
  for (auto& [key, provider] : Providers()) {
    nlohmann::json& v = root[key];
    provider(v);
  }
}

bool StateDump::Write(const std::string& path) {
  const std::string text = Engine::current->DumpState().dump(2) + "\n";
  std::string error;
  if (!Files::WriteOutput(path, text, &error)) {
    Log::Error("state dump: cannot write " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace engine
