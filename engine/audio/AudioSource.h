#pragma once
// A component that plays clips: one clip with Play (optionally looping) plus any number of
// one-shots on top, all at the source's volume and pitch, routed through a mixer group.
//
// Hooks: OnDisable stops everything it plays. Without an audio module (or with no output
// device at all) every call is accepted and nothing is heard; isPlaying is then false.
// Positional sources (spatialBlend 1) follow their transform and fade with the distance to
// the AudioListener between minDistance and maxDistance; others play straight to both ears.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClipPtr clip;                  // played by Play
  float volume = 1.0f;                // [0..1] applies to the clip and every one-shot
  float pitch = 1.0f;                 // [> 0] playback rate
  bool loop = false;                  // Play repeats the clip
  std::string outputAudioMixerGroup;  // mixer group ("Sound", "Music"); "" is the root
  float spatialBlend = 0.0f;          // 0: flat, 1: positional (values between count as 1)
  float minDistance = 1.0f;           // [wu] full volume up to here (positional)
  float maxDistance = 500.0f;         // [wu] no further attenuation beyond

  // Starts `clip` from its beginning (restarts it if it plays).
  void Play();
  // Plays `c` once on top of whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);
  // Stops the clip and every one-shot at once.
  void Stop();
  // True while the clip or any one-shot is still sounding.
  bool isPlaying() const;

  void OnDisable() override;

 private:
  friend class AudioModule;
  uint32_t _voice = 0;                  // device source of the clip, 0 when none
  std::vector<uint32_t> _oneShots;      // device sources of one-shots
  std::vector<float> _oneShotScales;
};

}  // namespace engine
