/*
 * Builds each texture by evaluating a colour function once per pixel. Fill supplies the pixel
 * centre in 0..1 plus the integer position, and the patterns combine hashed lattice values,
 * smoothed noise and simple bands across u. No state is kept between calls, so the same arguments
 * give the same pixels.
 */
#include "engine/render/TextureBuilder.h"

#include <cmath>

namespace engine {
namespace {
// A hash of a lattice point, 0..1.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 24 bits, which a float holds exactly, so the result includes both 0 and 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / 16777215.0f;
}
// Tileable value noise: the lattice wraps every `cells`.
float ValueNoise(float u, float v, int cells, uint32_t seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Wrapping makes opposite edges meet: with 8 cells, u = 0.99 lies between columns 7 and 8, and
  // column 8 reads column 0.
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}
// The weights add up to 1, so the sum stays in 0..1. Cell counts double as whole numbers, which
// keeps every octave periodic over the texture.
float Fbm(float u, float v, int cells, uint32_t seed) {
  return 0.6f * ValueNoise(u, v, cells, seed) + 0.3f * ValueNoise(u, v, cells * 2, seed + 1) +
         0.1f * ValueNoise(u, v, cells * 4, seed + 2);
}
// Sampling at pixel centres keeps u and v below 1: size 4 gives 0.125 to 0.875. A size of zero or
// less yields one white pixel, since the loops do not run.
template <class F>
TexturePtr Fill(int size, F f) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y, f((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                          (static_cast<float>(y) + 0.5f) / static_cast<float>(size), x, y));
  return t;
}
}  // namespace

TexturePtr TextureBuilder::Solid(const Color& c) {
  auto t = std::make_shared<Texture>(1, 1);
  t->SetPixel(0, 0, c);
  return t;
}

TexturePtr TextureBuilder::Noise(int size, const Color& a, const Color& b, int scale, uint32_t seed) {
  return Fill(size, [&](float u, float v, int, int) { return glm::mix(a, b, Fbm(u, v, scale, seed)); });
}

TexturePtr TextureBuilder::Planks(int size, const Color& wood, int planks, uint32_t seed) {
  return Fill(size, [&](float u, float v, int, int) {
    const float across = u * static_cast<float>(planks);
    const int plank = static_cast<int>(across);
    const float inPlank = across - static_cast<float>(plank);
    // Hashing the plank index gives one brightness, 0.85 to 1.10, to the whole plank.
    const float tone = 0.85f + 0.25f * Hash(plank, 0, seed);
    const float grain = 0.9f + 0.1f * std::sin((v * 40.0f + Hash(plank, 1, seed) * 10.0f) + 6.0f * ValueNoise(u, v, 8, seed));
    const float gap = (inPlank < 0.04f || inPlank > 0.96f) ? 0.45f : 1.0f;
    Color c = wood * (tone * grain * gap);
    // The multiplication above scaled alpha too, so it is set back to opaque.
    c.a = 1.0f;
    return c;
  });
}

TexturePtr TextureBuilder::Rails(int size, uint32_t seed) {
  return Fill(size, [&](float u, float v, int, int) {
    const float n = Fbm(u, v, 8, seed);
    const bool top = u > 0.35f && u < 0.65f;
    Color c = top ? glm::mix(Color(0.62f, 0.62f, 0.64f, 1), Color(0.8f, 0.8f, 0.82f, 1), n)
                  : glm::mix(Color(0.30f, 0.20f, 0.14f, 1), Color(0.45f, 0.30f, 0.2f, 1), n);
    c.a = 1.0f;
    return c;
  });
}

TexturePtr TextureBuilder::Grass(int size, uint32_t seed) {
  return Fill(size, [&](float u, float v, int x, int y) {
    const float n = Fbm(u, v, 6, seed);
    // Hashes the pixel itself, not a noise cell, so about 7% of single pixels darken.
    const float blade = Hash(x, y, seed + 7) > 0.93f ? 0.8f : 1.0f;
    Color c = glm::mix(Color(0.33f, 0.50f, 0.20f, 1), Color(0.50f, 0.62f, 0.28f, 1), n) * blade;
    c.a = 1.0f;
    return c;
  });
}

TexturePtr TextureBuilder::Stripes(int size, const Color& col, int stripes) {
  return Fill(size, [&](float u, float, int, int) {
    const float s = u * static_cast<float>(stripes);
    const float f = s - std::floor(s);
    Color c = col;
    // With 4 stripes, u = 0.3 gives f = 0.2 and is opaque; u = 0.4 gives 0.6 and is clear.
    c.a = f < 0.5f ? col.a : 0.0f;
    return c;
  });
}

}  // namespace engine
