/*
 * Keeps one name per layer number in a table that is filled with the engine's names on first use.
 * Lookups scan it by number or by name, and registration uses the name lookup to keep names
 * unique.
 */
#include "engine/core/Layers.h"

#include <array>
#include <string>

namespace engine {
namespace {
// The engine's own layer names; a game adds its own at start-up.
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names = [] {
    std::array<std::string, kLayerCount> n;
    n[static_cast<int>(Layer::Default)] = "Default";
    n[static_cast<int>(Layer::TransparentFX)] = "TransparentFX";
    n[static_cast<int>(Layer::IgnoreRaycast)] = "Ignore Raycast";
    n[static_cast<int>(Layer::Water)] = "Water";
    n[static_cast<int>(Layer::UI)] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? std::string_view(Names()[static_cast<size_t>(layer)]) : std::string_view{};
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match layer 3.
  if (name.empty()) return -1;
  if (name == "IgnoreRaycast") return static_cast<int>(Layer::IgnoreRaycast);
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

bool LayerMask::RegisterName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
  const int owner = NameToLayer(name);
  // Giving a layer its own name again succeeds. The alias counts too: "IgnoreRaycast" is refused
  // for layer 7 because it resolves to 2.
  if (owner >= 0 && owner != layer) return false;
  Names()[static_cast<size_t>(layer)] = std::string(name);
  return true;
}

}  // namespace engine
