#pragma once
// Helpers for tests that listen: test tones and measurements of rendered stereo output.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace testing_support {

// A mono sine of `hz` at `amplitude` lasting `seconds`.
inline engine::AudioClipPtr Tone(const std::string& name, float hz, float seconds, float amplitude = 0.5f, int rate = 48000) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / rate);
  return std::make_shared<engine::AudioClip>(name, rate, 1, std::move(s));
}

// RMS of one channel (0 left, 1 right) of interleaved stereo, over frames [from, to).
inline float Rms(const std::vector<float>& stereo, int channel, size_t from = 0, size_t to = SIZE_MAX) {
  const size_t frames = stereo.size() / 2;
  to = std::min(to, frames);
  if (from >= to) return 0.0f;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
  return static_cast<float>(std::sqrt(sum / double(to - from)));
}

}  // namespace testing_support
