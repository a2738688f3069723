#pragma once
// The game's sounds and music, synthesized in code by name ("revolver_shot",
// "music_night" …). content/config/audio.json names one of these for each catalogue entry.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class SoundLibrary {
 public:
  // Every sound the library can make, effects first, then music.
  static const std::vector<std::string>& Names();
  static bool Has(std::string_view name);
  // Renders the sound (mono, 44.1 kHz); nullptr for an unknown name.
  static engine::AudioClipPtr Synthesize(std::string_view name);
  // The loudness the sound is rendered at [LUFS], set by its kind (guns, voices, footsteps …).
  static double TargetLufs(std::string_view name);
  // Changes whenever any recipe, the meter or a target may have changed: keys the clip cache.
  static std::string Stamp();
  // Whether the sound is a music loop (looped seamlessly) rather than a one-shot.
  static bool IsLoop(std::string_view name);
};

}  // namespace content
