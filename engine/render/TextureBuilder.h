#pragma once
// Procedural textures (the game ships no image files). Every builder is deterministic for
// a given seed and tiles seamlessly.
#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

class TextureBuilder {
 public:
  static TexturePtr Solid(const Color& c);
  // Value noise between two colours; `scale` is the number of cells across.
  static TexturePtr Noise(int size, const Color& a, const Color& b, int scale = 8, uint32_t seed = 1);
  // Wooden planks running along v, `planks` of them across u.
  static TexturePtr Planks(int size, const Color& wood, int planks = 4, uint32_t seed = 2);
  // Rail steel: a bright worn top band on dark rusty sides.
  static TexturePtr Rails(int size, uint32_t seed = 3);
  // Grass: green noise with darker blades.
  static TexturePtr Grass(int size, uint32_t seed = 4);
  // Dashes along u for scrolling guide lines: bright stripes on transparent.
  static TexturePtr Stripes(int size, const Color& c, int stripes = 4);
};

}  // namespace engine
