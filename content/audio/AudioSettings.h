#pragma once
// The authored audio of content/config/audio.json as plain records: the mixer's levels,
// its snapshots, the train engine's pitch range and the sound catalogue (a library sound
// name and its volume and fades per entry). CreateAudioManager turns them into the live
// mixer and the AudioConfig behaviour.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
template <class R>
struct FieldTable;
}

namespace content {

// One catalogue entry. "Сlip" begins with the Cyrillic Es (U+0421), as AudioConfigData's.
struct AudioEntryRecord {
  std::string Сlip;      // a name of the sound library; "" leaves the entry silent
  float Volume = 1.0f;   // [0..1]
  float FadeOut = 1.0f;  // [s] music only
  float FadeIn = 1.0f;   // [s] music only
  static const engine::FieldTable<AudioEntryRecord>& Fields();
};

// Every named entry of game::AudioConfig::EntryNames(), in that order, and the footsteps.
struct AudioCatalogue {
  AudioCatalogue();
  std::vector<AudioEntryRecord> entries;
  std::vector<AudioEntryRecord> Walking;
  static const engine::FieldTable<AudioCatalogue>& Fields();  // checks that every sound exists
};

// The mixer groups' levels when the mixer is first made.
struct MixerLevels {
  float Total = 0.0f;  // [dB]
  float Sound = 0.0f;  // [dB]
  float Music = 0.0f;  // [dB]
  static const engine::FieldTable<MixerLevels>& Fields();
};

// A snapshot sets only the levels it names.
struct SnapshotLevels {
  std::optional<float> Total, Sound, Music;  // [dB]
  static const engine::FieldTable<SnapshotLevels>& Fields();
};

struct AudioSettings {
  MixerLevels mixer;
  std::map<std::string, SnapshotLevels> snapshots;
  engine::Vector2 trainEnginePitch{1.0f, 1.0f};  // pitch at rest and at full speed
  AudioCatalogue catalogue;
  static const engine::FieldTable<AudioSettings>& Fields();
};

}  // namespace content
