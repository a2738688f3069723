// The authored audio: audio.json read into the catalogue and the mixer, and its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Files.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "tests/support/TestEngine.h"

using game::AudioConfig;
using game::AudioManager;

TEST(AudioContent, TheManagerComesWithEveryEntryAuthoredAndTheMixerSetUp) {
  testing_support::TestEngine t;
  auto* audio = &t.audio();
  content::CreateAudioManager(content::LoadConfigs().audio);
  ASSERT_TRUE(AudioManager::Instance);
  const AudioManager& m = *AudioManager::Instance;
  AudioConfig& config = *m._audioConfig.Get();
  for (const std::string& name : AudioConfig::EntryNames()) EXPECT_TRUE(config.Entry(name)->Сlip) << name;
  ASSERT_EQ(config.Walking().size(), 4u);
  EXPECT_NE(config.Walking()[0].Сlip, config.Walking()[1].Сlip);
  EXPECT_EQ(m.musicSource->outputAudioMixerGroup, "Music");
  EXPECT_TRUE(m.musicSource->loop);
  EXPECT_EQ(m.soundSource->outputAudioMixerGroup, "Sound");
  EXPECT_EQ(m.footstepSource->outputAudioMixerGroup, "Sound");
  EXPECT_EQ(m._mainMixer, audio->mixer());
  EXPECT_FLOAT_EQ(m.musicLevelAtCreation(), audio->mixer()->GetLevel("Music"));
  ASSERT_TRUE(m._mutedSnapshot && m._unmutedSnapshot);
  EXPECT_FLOAT_EQ(m._mutedSnapshot->levels.at("Total"), -80.0f);

  // The clips went to the cache beside the store: a later launch reads them back.
  const std::filesystem::path cache = std::filesystem::path(engine::KeyValueStore::path()).parent_path() / "audio-cache";
  size_t files = 0;
  for (auto& d : std::filesystem::recursive_directory_iterator(cache)) files += d.path().extension() == ".wav";
  EXPECT_EQ(files, content::SoundLibrary::Names().size());

  // A second manager (a later scene's copy) leaves the running mixer's levels alone.
  audio->mixer()->SetLevel("Music", -20.0f);
  content::CreateAudioManager(content::LoadConfigs().audio);
  t.Frames(1);
  EXPECT_EQ(AudioManager::Instance, &m);
  EXPECT_FLOAT_EQ(audio->mixer()->GetLevel("Music"), -20.0f);
}

// The cache keeps a record of each clip it made (length, format, checksum); a clip whose
// file no longer matches is made again and rewritten, never played as it is.
TEST(AudioContent, ACachedClipThatDoesNotMatchItsRecordIsMadeAgain) {
  testing_support::TestEngine t;
  engine::Log::SetEcho(false);
  const std::string name = "shovel_swing";
  content::ForgetAudioClips();
  const engine::AudioClipPtr made = content::AudioClipNamed(name);
  ASSERT_TRUE(made);
  std::filesystem::path wav;
  const auto cache = std::filesystem::path(engine::KeyValueStore::path()).parent_path() / "audio-cache";
  for (auto& d : std::filesystem::recursive_directory_iterator(cache))
    if (d.path().filename() == name + ".wav") wav = d.path();
  ASSERT_FALSE(wav.empty());
  std::string original;
  ASSERT_TRUE(engine::Files::ReadAll(wav.string(), original));
  auto put32 = [](std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  struct Case { const char* what; std::function<void(std::string&)> spoil; bool dropRecord; } cases[] = {
      {"untouched", [](std::string&) {}, false},
      {"garbage samples under a valid header", [](std::string& s) { for (size_t i = 100; i < 400; ++i) s[i] = static_cast<char>(i * 37); }, false},
      {"another rate", [&](std::string& s) { put32(s, 24, 22050); put32(s, 28, 44100); }, false},
      {"cut short", [&](std::string& s) { s.resize(s.size() / 2); put32(s, 40, static_cast<uint32_t>(s.size() - 44)); put32(s, 4, static_cast<uint32_t>(s.size() - 8)); }, false},
      {"no record (a write cut short)", [](std::string&) {}, true},
  };
  const std::string record = wav.string() + ".sum";
  std::string goodRecord;
  ASSERT_TRUE(engine::Files::ReadAll(record, goodRecord));
  for (const Case& c : cases) {
    std::string bytes = original;
    c.spoil(bytes);
    ASSERT_TRUE(engine::Files::WriteAtomically(wav.string(), bytes, nullptr));
    ASSERT_TRUE(engine::Files::WriteAtomically(record, goodRecord, nullptr));
    if (c.dropRecord) std::filesystem::remove(record);
    const bool spoiled = bytes != original || c.dropRecord;
    content::ForgetAudioClips();
    engine::Log::Clear();
    const engine::AudioClipPtr clip = content::AudioClipNamed(name);
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(engine::Log::Contains("Audio: the cached sound 'shovel_swing' does not match its record; making it again"), spoiled) << c.what;
    EXPECT_EQ(clip->frequency(), made->frequency()) << c.what;
    EXPECT_EQ(clip->frames(), made->frames()) << c.what;
    // A spoiled clip is the synthesized one again, and the file is whole once more.
    if (spoiled) {
      EXPECT_EQ(clip->samples(), made->samples()) << c.what;
    }
    std::string now;
    ASSERT_TRUE(engine::Files::ReadAll(wav.string(), now));
    EXPECT_EQ(now, original) << c.what;
  }
}

// Bad catalogues (unknown entries and sounds, the Latin C, volumes and fades out of range)
// are rows of AuthoredConfigs.EveryFileRefusesBadValuesNamingFileAndKey.
