// The authored audio: audio.json read into the catalogue and the mixer, and its errors.
#include <gtest/gtest.h>

#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/KeyValueStore.h"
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
  for (auto& d : std::filesystem::recursive_directory_iterator(cache)) files += d.is_regular_file();
  EXPECT_EQ(files, content::SoundLibrary::Names().size());

  // A second manager (a later scene's copy) leaves the running mixer's levels alone.
  audio->mixer()->SetLevel("Music", -20.0f);
  content::CreateAudioManager(content::LoadConfigs().audio);
  t.Frames(1);
  EXPECT_EQ(AudioManager::Instance, &m);
  EXPECT_FLOAT_EQ(audio->mixer()->GetLevel("Music"), -20.0f);
}

// Bad catalogues (unknown entries and sounds, the Latin C, volumes and fades out of range)
// are rows of AuthoredConfigs.EveryFileRefusesBadValuesNamingFileAndKey.
