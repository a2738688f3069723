#pragma once
// Registers every scene and template of the game with the engine. Throws
// engine::ConfigError when an authored file in content/config is bad.
namespace content {
// The scene the application opens first.
inline constexpr const char* kStartupScene = "Startup";
void Register();
}  // namespace content
