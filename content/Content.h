#pragma once
// Registers every scene and template of the game with the engine, handing them the
// authored values of content/config.
namespace content {
struct Configs;
// The scene the application opens first.
inline constexpr const char* kStartupScene = "Startup";
// Registers with `configs` (kept for the life of the process); only the first call counts.
void Register(const Configs& configs);
// Registers with the files of ConfigDir(); throws engine::ConfigError when one is bad.
void Register();
// The bundle the content was registered with (tests build parts of scenes with it).
const Configs& RegisteredConfigs();
}  // namespace content
