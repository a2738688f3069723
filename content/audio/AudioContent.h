#pragma once
// The audio manager's scene object, built by the start-up scene.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "content/audio/AudioSettings.h"
#include "engine/core/GameObject.h"

namespace game { class AudioConfig; }
namespace engine { class AudioMixer; }

namespace content {

// Builds "AudioManager": the effects, music and footstep sources, the sound catalogue of
// content/config/audio.json with every clip synthesized, and the mixer's authored levels
// and snapshots (set up once: a later copy leaves the running mixer alone). The manager
// marks itself to survive scene loads; a second one removes itself.
engine::GameObject* CreateAudioManager(const AudioSettings& settings);

// Fills `config`'s entries from an authored catalogue, clips from the sound library.
void LoadAudioCatalogue(const AudioCatalogue& catalogue, game::AudioConfig& config);

// Makes sure the clips of these library names are in memory: read from the clip cache, or
// synthesized (on several threads) and cached.
void PrepareAudioClips(const std::vector<std::string>& names);

// Forgets the clips held in memory, as a new launch would (tests of the clip cache).
void ForgetAudioClips();

// The clip of that library name, synthesized once per process (or read from the clip cache).
engine::AudioClipPtr AudioClipNamed(const std::string& name);

}  // namespace content
