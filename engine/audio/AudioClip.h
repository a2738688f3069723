#pragma once
// A sound held in memory: interleaved float PCM (-1..1), mono or stereo, with a name.
//
// Clips are shared (`AudioClipPtr`) between the sources that play them. The audio module
// uploads a clip to the output device the first time a source plays it; the clip itself
// knows nothing of the device, so game code and tests can build and inspect clips freely.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // `samples` holds frames × channels values, interleaved.
  AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

  const std::string& name() const { return _name; }
  int frequency() const { return _frequency; }   // [Hz]
  int channels() const { return _channels; }     // 1 or 2
  int frames() const { return static_cast<int>(_samples.size()) / _channels;  }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(_frequency); }  // [s]
  const std::vector<float>& samples() const { return _samples; }
  // Unique for the life of the process (device buffers are keyed by it).
  uint64_t id() const { return _id; }

 private:
  std::string _name;
  int _frequency;
  int _channels;
  std::vector<float> _samples;
  uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
