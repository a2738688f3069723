#pragma once
namespace content {
// The renderer's showcase (`--scene Showcase`).
inline constexpr const char* kShowcaseScene = "Showcase";
void RegisterStartupScene();
void RegisterShowcaseScene();
}  // namespace content
