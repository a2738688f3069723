/*
 * Builds a clip from raw samples, replacing unusable format values with defaults and giving it a
 * process-wide number.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _frequency(frequency > 0 ? frequency : 44100),
      _channels(channels == 2 ? 2 : 1),
      _samples(std::move(samples)),
      _id(g_nextClipId++) {
  // A trailing partial frame is dropped: 7 stereo values become 6.
  _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(_channels));
}

}  // namespace engine
