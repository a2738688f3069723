#pragma once
// The JSON state dump that lets a headless run be checked from outside. The engine writes
// its own keys (scene, frame, time, unscaledTime, timeScale, objects, modules, log); each subsystem
// registers a provider for a key of its own.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class StateDump {
 public:
  using Provider = std::function<void(nlohmann::json& value)>;
  // Registers (or replaces) the provider of root[key].
  static void Register(std::string_view key, Provider provider);
  static void Unregister(std::string_view key);
  // Adds every provider's key to `root`.
  static void Fill(nlohmann::json& root);
  // Writes the current engine's whole dump to `path` (Files::WriteOutput: a regular file
  // through a temporary file and a rename, a pipe or device written through); false with a
  // logged error when it cannot be written.
  static bool Write(const std::string& path);
};

}  // namespace engine
