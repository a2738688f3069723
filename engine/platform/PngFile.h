#pragma once
// PNG files of RGBA pictures (rows top first). The screenshot and the chart writers share it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The PNG file's bytes; empty when the picture is empty or cannot be encoded.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
// Encodes and writes as Files::WriteOutput does (a regular file replaced atomically, a
// symlink followed, a pipe or a device written through). False with the reason.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error);

}  // namespace engine
