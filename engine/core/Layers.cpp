/*
 * Translates between layer numbers and names through one table indexed by layer number.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Player", "Ground",
    "Item", "Enemy", "MolotovArea", "Train", "Zone", "FuelZone", "HandItem", "",
    "", "Wire", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? kNames[layer] : std::string_view{};
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold "", so without this test an empty name would match layer 3.
  if (name.empty()) return -1;
  // An alias: the table's own spelling has a space, and both give 2.
  if (name == "IgnoreRaycast") return 2;
  for (int i = 0; i < 32; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

}  // namespace engine
