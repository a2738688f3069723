#pragma once
// Physics layers by number, their names, and layer masks.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Layer : int {
  Default = 0,
  TransparentFX = 1,
  IgnoreRaycast = 2,
  Water = 4,
  UI = 5,
  Player = 6,
  Ground = 7,
  Item = 8,
  Enemy = 9,
  MolotovArea = 10,
  Train = 11,
  Zone = 12,
  FuelZone = 13,
  HandItem = 14,
  Wire = 17,
};

inline constexpr int kLayerCount = 32;

struct LayerMask {
  uint32_t value = 0;

  static constexpr LayerMask Of(Layer l) { return {1u << static_cast<int>(l)}; }
  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  // Every layer but IgnoreRaycast: what queries use when no mask is given.
  static constexpr LayerMask DefaultRaycastLayers() { return {~(1u << static_cast<int>(Layer::IgnoreRaycast))}; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr LayerMask operator|(Layer l) const { return {value | (1u << static_cast<int>(l))}; }

  // The name of a layer number ("" for the unnamed ones), and the number of a name (-1 if none).
  static std::string_view LayerToName(int layer);
  static int NameToLayer(std::string_view name);
  // A mask of the named layers; unknown names are skipped.
  template <class... Names>
  static LayerMask GetMask(Names... names) {
    LayerMask m;
    ((m.value |= NameToLayer(names) >= 0 ? 1u << NameToLayer(names) : 0u), ...);
    return m;
  }
};

constexpr LayerMask operator|(Layer a, Layer b) { return LayerMask::Of(a) | b; }

}  // namespace engine
