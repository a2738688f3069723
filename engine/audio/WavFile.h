#pragma once
// Reading and writing 16-bit PCM WAV files: listening checks write rendered audio with it,
// and the clip cache keeps synthesized clips on disk.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct WavFile {
  // Writes interleaved float samples (clamped to -1..1) as 16-bit PCM, atomically.
  static bool Write(const std::string& path, const std::vector<float>& samples, int frequency, int channels,
                    std::string* error = nullptr);
  static bool Write(const std::string& path, const AudioClip& clip, std::string* error = nullptr);
  // Reads a 16-bit PCM WAV written by Write; nullptr when missing or not in that form.
  static AudioClipPtr Read(const std::string& path, const std::string& clipName);
  // The same from the bytes of a whole file.
  static AudioClipPtr Parse(const std::string& bytes, const std::string& clipName);
};

}  // namespace engine
