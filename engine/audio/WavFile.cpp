/*
 * Converts clips between float samples in memory and 16-bit PCM WAV bytes. Writing builds the
 * whole file as one string, a 44-byte header followed by the samples, and hands it to
 * Files::WriteAtomically; reading loads the whole file and has Parse check that same fixed layout
 * before decoding. Both directions scale by 32767, and the byte helpers give little-endian order
 * whatever the host uses.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Files.h"

namespace engine {
namespace {
void Put32(std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); }
void Put16(std::string& s, uint16_t v) { for (int i = 0; i < 2; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); }
// Needs four bytes present at `at`; the uint8_t cast keeps a byte such as 0xFF from sign-extending
// into the higher ones.
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int frequency, int channels,
                    std::string* error) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // RIFF counts what follows its first 8 bytes: 44 - 8 = 36 plus the samples, so 100 samples give
  // 236.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(frequency));
  Put32(s, static_cast<uint32_t>(frequency * channels * 2));
  Put16(s, static_cast<uint16_t>(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (float x : samples) {
    // 0.5 scales to 16383.5 and rounds away from zero to 16384; the clamp keeps louder samples
    // within int16_t.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    Put16(s, static_cast<uint16_t>(v));
  }
  return Files::WriteAtomically(path, s, error);
}

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string* error) {
  return Write(path, clip.samples(), clip.frequency(), clip.channels(), error);
}

AudioClipPtr WavFile::Read(const std::string& path, const std::string& clipName) {
  std::string s;
  if (!Files::ReadAll(path, s)) return nullptr;
  return Parse(s, clipName);
}

AudioClipPtr WavFile::Parse(const std::string& s, const std::string& clipName) {
  if (s.size() < 44 || s.compare(0, 4, "RIFF") || s.compare(8, 8, "WAVEfmt ")) return nullptr;
  const int channels = Get16(s, 22);
  const int frequency = static_cast<int>(Get32(s, 24));
  if (Get16(s, 20) != 1 || Get16(s, 34) != 16 || (channels != 1 && channels != 2) || frequency <= 0) return nullptr;
  if (s.compare(36, 4, "data")) return nullptr;
  const size_t bytes = Get32(s, 40);
  // Bytes after the samples are tolerated, a truncated file is not.
  if (44 + bytes > s.size()) return nullptr;
  std::vector<float> samples(bytes / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(Get16(s, 44 + 2 * i)) / 32767.0f;
  return std::make_shared<AudioClip>(clipName, frequency, channels, std::move(samples));
}

}  // namespace engine
