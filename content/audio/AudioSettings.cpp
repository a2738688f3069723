/*
 * Describes the authored audio records as field tables: each row ties a name to a member, with a
 * unit and limits where they apply. The tables are function-local statics, built on the first call
 * to Fields() and shared afterwards. The catalogue's rows are generated from
 * game::AudioConfig::EntryNames(), so a name, its row and its record share one index.
 */
#include "content/audio/AudioSettings.h"

#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/FieldTable.h"
#include "game/audio/AudioConfig.h"

namespace content {
namespace {
// The floor is the mixer's own silent level, so a group can be authored as silent; +20 dB is ten
// times the amplitude.
constexpr engine::Limits kDecibels{engine::AudioMixer::kSilentDb, 20.0};

// Without this check an unknown name would go unnoticed until AudioClipNamed returned nullptr for
// it. An empty name passes, as Entry() then sets no clip.
void CheckSound(const AudioEntryRecord& e, const engine::FieldPath& p) {
  if (!e.Сlip.empty() && !SoundLibrary::Has(e.Сlip))
    p.Child("Сlip").Fail("value \"" + e.Сlip + "\" is not a sound of the library; allowed: a name of content/audio/SoundLibrary");
}
}  // namespace

const engine::FieldTable<AudioEntryRecord>& AudioEntryRecord::Fields() {
  using engine::Row;
  using C = AudioEntryRecord;
  static const engine::FieldTable<AudioEntryRecord> table{
      "AudioEntryRecord",
      {
          Row("Сlip", &C::Сlip),
          Row("Volume", &C::Volume, "", {0, 1}),
          Row("FadeOut", &C::FadeOut, "s", {0, 60}),
          Row("FadeIn", &C::FadeIn, "s", {0, 60}),
      },
      CheckSound,
      "Сlip is empty or a name of the sound library (content/audio/SoundLibrary)."};
  return table;
}

// Sized up front because the row accessors below index entries without a bounds check.
AudioCatalogue::AudioCatalogue() : entries(game::AudioConfig::EntryNames().size()) {}

const engine::FieldTable<AudioCatalogue>& AudioCatalogue::Fields() {
  static const engine::FieldTable<AudioCatalogue> table = [] {
    engine::FieldTable<AudioCatalogue> t{"AudioCatalogue", {}};
    const std::vector<std::string>& names = game::AudioConfig::EntryNames();
    // The accessors run after this loop has ended, so each captures its own i by value.
    for (size_t i = 0; i < names.size(); ++i)
      t.fields.push_back(engine::RowBy<AudioCatalogue, AudioEntryRecord>(
          names[i], [i](AudioCatalogue& c) -> AudioEntryRecord& { return c.entries[i]; }, "", {}));
    t.fields.push_back(engine::Row("Walking", &AudioCatalogue::Walking));
    return t;
  }();
  return table;
}

const engine::FieldTable<MixerLevels>& MixerLevels::Fields() {
  using engine::Row;
  static const engine::FieldTable<MixerLevels> table{
      "MixerLevels",
      {
          Row("Total", &MixerLevels::Total, "dB", kDecibels),
          Row("Sound", &MixerLevels::Sound, "dB", kDecibels),
          Row("Music", &MixerLevels::Music, "dB", kDecibels),
      }};
  return table;
}

// An authored 0 dB still counts as set: CreateAudioManager tests whether the optional holds a
// value, not the value itself.
const engine::FieldTable<SnapshotLevels>& SnapshotLevels::Fields() {
  using engine::Row;
  static const engine::FieldTable<SnapshotLevels> table{
      "SnapshotLevels",
      {
          Row("Total", &SnapshotLevels::Total, "dB", kDecibels),
          Row("Sound", &SnapshotLevels::Sound, "dB", kDecibels),
          Row("Music", &SnapshotLevels::Music, "dB", kDecibels),
      }};
  return table;
}

const engine::FieldTable<AudioSettings>& AudioSettings::Fields() {
  using engine::Row;
  using C = AudioSettings;
  static const engine::FieldTable<AudioSettings> table{
      "AudioSettings",
      {
          Row("mixer", &C::mixer),
          Row("snapshots", &C::snapshots),
          Row("trainEnginePitch", &C::trainEnginePitch, "", {0.1, 4}),
          Row("catalogue", &C::catalogue),
      }};
  return table;
}

}  // namespace content
