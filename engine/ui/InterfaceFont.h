#pragma once
// The interface's typeface (ImGui falls back to its own where the file is missing).
namespace engine::ui {
inline constexpr const char* kInterfaceFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace engine::ui
