/*
 * Encodes RGBA pixels to PNG bytes in memory with stb_image_write and passes the finished bytes to
 * Files::WriteOutput, so a picture that fails to encode writes nothing.
 */
#include "engine/platform/PngFile.h"

#include <stb_image_write.h>

#include "engine/core/Files.h"

namespace engine {

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  // Four bytes a pixel: 2 by 3 needs at least 24, and surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return {};
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The stride is width * 4, so rows must be packed without padding.
  if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) return {};
  return out;
}

bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
  const std::string png = EncodePng(width, height, rgba);
  if (png.empty()) {
    if (error) *error = "the picture cannot be encoded";
    return false;
  }
  return Files::WriteOutput(path, png, error);
}

}  // namespace engine
