/*
 * Keeps pixels as row-major RGBA8 bytes, converting float colours to bytes on writes and back on
 * reads. Writes outside the image are dropped, while reads wrap round to the opposite edge.
 * Neither kind of write changes the version, so a caller calls MarkChanged once after a batch to
 * have it uploaded again.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// The remainder of a negative number is negative in C++, hence the second step: -1 with n = 4
// gives -1 + 4 = 3.
int Wrap(int v, int n) { return ((v % n) + n) % n; }
}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255), _id(g_nextId++) {}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  for (int k = 0; k < 4; ++k) _pixels[i + static_cast<size_t>(k)] = ToByte(c[k]);
}

void Texture::WriteRegion(int x0, int y0, int w, int h, const uint8_t* rgba, size_t stride) {
  // With x0 = -2 and w = 5 this leaves columns 0 to 2, read from the third source pixel on.
  const int xa = std::max(x0, 0), xb = std::min(x0 + w, _width);
  if (xa >= xb) return;
  for (int y = std::max(y0, 0); y < std::min(y0 + h, _height); ++y)
    std::copy_n(rgba + static_cast<size_t>(y - y0) * stride + static_cast<size_t>(xa - x0) * 4, static_cast<size_t>(xb - xa) * 4,
                _pixels.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(xa)) * 4));
}

Color Texture::GetPixel(int x, int y) const {
  const size_t i = (static_cast<size_t>(Wrap(y, _height)) * static_cast<size_t>(_width) +
                    static_cast<size_t>(Wrap(x, _width))) * 4;
  return Color(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]) / 255.0f;
}

}  // namespace engine
