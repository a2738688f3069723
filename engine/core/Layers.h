#pragma once
// Physics layers by number (0..31), their names, and layer masks.
//
// The engine names only its own layers (below). A game declares its layers as an enum class
// over int with the numbers it uses (see game/core/GameLayers.h) and registers their names
// at start-up with LayerMask::RegisterName, so authored files can name them. Any such enum
// works wherever a layer is taken (GameObject::SetLayer, LayerMask::Of, `|`).
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

enum class Layer : int {
  Default = 0,
  TransparentFX = 1,
  IgnoreRaycast = 2,
  Water = 4,
  UI = 5,
};

inline constexpr int kLayerCount = 32;

// A layer enum: the engine's Layer or a game's own.
template <class E>
concept LayerEnum = std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int>;

struct LayerMask {
  uint32_t value = 0;

  template <LayerEnum E>
  static constexpr LayerMask Of(E l) {
    return {1u << static_cast<int>(l)};
  }
  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  // Every layer but IgnoreRaycast: what queries use when no mask is given.
  static constexpr LayerMask DefaultRaycastLayers() { return {~(1u << static_cast<int>(Layer::IgnoreRaycast))}; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  template <LayerEnum E>
  constexpr LayerMask operator|(E l) const {
    return {value | (1u << static_cast<int>(l))};
  }

  // The name of a layer number ("" for the unnamed ones), and the number of a name (-1 if none).
  static std::string_view LayerToName(int layer);
  static int NameToLayer(std::string_view name);
  // Names `layer` (0..31) from now on, in place of any name it had; false (nothing changes)
  // for a layer out of range, an empty name, or a name another layer already has.
  static bool RegisterName(int layer, std::string_view name);
  template <LayerEnum E>
  static bool RegisterName(E layer, std::string_view name) {
    return RegisterName(static_cast<int>(layer), name);
  }
  // A mask of the named layers; unknown names are skipped.
  template <class... Names>
  static LayerMask GetMask(Names... names) {
    LayerMask m;
    ((m.value |= NameToLayer(names) >= 0 ? 1u << NameToLayer(names) : 0u), ...);
    return m;
  }
};

// Two layers of one enum make a mask. A game brings this into its own namespace
// (`using engine::operator|;`) so its enum finds it.
template <LayerEnum E>
constexpr LayerMask operator|(E a, E b) {
  return LayerMask::Of(a) | b;
}

}  // namespace engine
