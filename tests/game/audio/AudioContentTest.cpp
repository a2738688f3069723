// The authored audio: audio.json read into the catalogue and the mixer, and its errors.
#include <gtest/gtest.h>

#include "content/audio/AudioContent.h"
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
  content::CreateAudioManager();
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
  content::CreateAudioManager();
  t.Frames(1);
  EXPECT_EQ(AudioManager::Instance, &m);
  EXPECT_FLOAT_EQ(audio->mixer()->GetLevel("Music"), -20.0f);
}

TEST(AudioContent, BadCataloguesAreRejectedNamingTheKey) {
  testing_support::TestEngine t;
  struct Case { const char* json; const char* mentions; };
  const Case cases[] = {
      {R"({"Shovel": {"Сlip": "shovel_swing"}})", "Shovel"},                   // unknown entry
      {R"({"ShovelSwing": {"Сlip": "no_such_sound"}})", "no_such_sound"},      // unknown sound
      {R"({"ShovelSwing": {"Clip": "shovel_swing"}})", "Clip"},                // Latin C is not the field
      {R"({"ShovelSwing": {"Сlip": "shovel_swing", "Volume": 1.5}})", "Volume"},
      {R"({"Night": {"Сlip": "music_night", "FadeOut": -1}})", "FadeOut"},
  };
  for (const Case& c : cases) {
    engine::GameObject* g = engine::GameObject::Create("config");
    auto* config = g->AddComponent<AudioConfig>();
    try {
      content::LoadAudioCatalogue(engine::ConfigReader(nlohmann::json::parse(c.json), "audio.json", "catalogue"), *config);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const engine::ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("audio.json"), std::string::npos) << e.what();
    }
  }
}
