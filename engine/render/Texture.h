#pragma once
// An RGBA8 image kept on the CPU; the renderer uploads it (with mipmaps) when first used and
// again when `version()` changes. Textures repeat by default.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height);
  int width() const { return _width; }
  int height() const { return _height; }
  bool repeat = true;
  bool filterPoint = false;  // nearest-neighbour sampling (pixel-art look)

  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;  // wraps x and y
  const std::vector<uint8_t>& pixels() const { return _pixels; }  // row 0 first
  // Copies a w x h block of RGBA8 rows (`stride` bytes apart, row 0 first) to (x0, y0);
  // the part outside the texture is left out. Call MarkChanged after.
  void WriteRegion(int x0, int y0, int w, int h, const uint8_t* rgba, size_t stride);
  void MarkChanged() { ++_version; }
  uint64_t version() const { return _version; }
  uint64_t id() const { return _id; }

 private:
  int _width, _height;
  std::vector<uint8_t> _pixels;
  uint64_t _version = 1;
  uint64_t _id;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
