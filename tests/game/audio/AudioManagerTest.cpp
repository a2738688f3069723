// The audio manager: levels, fades, cross-fades, music rules, footsteps and the train engine.
#include <set>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/player/Player.h"
#include "game/world/Building.h"
#include "game/world/WorldTime.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TestEngine.h"

using engine::AudioClipPtr;
using engine::AudioModule;
using engine::AudioSource;
using game::AudioConfig;
using game::AudioManager;
using testing_support::Rms;
using testing_support::Tone;

namespace {

constexpr double kFrame = 0.02;  // [s] one test frame

// A manager wired as content wires it, with short test tones for clips. Authored levels:
// Total 0, Sound 0, Music -6 dB.
struct Rig {
  testing_support::TestEngine t{testing_support::CapturedAudio()};
  AudioModule* audio;
  AudioManager* manager;
  AudioConfig* config;

  explicit Rig(float musicDb = -6.0f) {
    audio = &t.audio();
    engine::AudioMixer& m = *audio->mixer();
    m.AddGroup("Total", "", 0.0f);
    m.AddGroup("Sound", "Total", 0.0f);
    m.AddGroup("Music", "Total", musicDb);
    manager = Build();
  }

  AudioManager* Build() {
    engine::Engine::current->BeginConstruction();
    engine::GameObject* g = engine::GameObject::Create("AudioManager");
    config = g->AddComponent<AudioConfig>();
    auto set = [&](const char* name, AudioClipPtr clip, float volume, float fadeOut = 1.0f, float fadeIn = 1.0f) {
      *config->Entry(name) = {std::move(clip), volume, fadeOut, fadeIn};
    };
    set("RevolverShot", Tone("shot", 700.0f, 0.3f), 0.9f);
    set("TrainEngine", Tone("engine", 120.0f, 1.0f), 0.8f);
    set("MolotovBurningGround", Tone("fire", 150.0f, 1.0f), 0.6f);
    set("StartWind", Tone("wind", 200.0f, 5.0f), 1.0f, 2.0f, 1.0f);
    set("Night", Tone("night", 110.0f, 5.0f), 1.0f, 3.0f, 2.0f);
    set("ChaseBandits", Tone("chase", 330.0f, 5.0f), 1.0f, 1.0f, 0.5f);
    set("End", Tone("end", 440.0f, 5.0f), 1.0f, 2.0f, 0.5f);
    config->WalkingEntries() = {{Tone("step1", 900.0f, 0.25f), 0.5f, 1, 1}, {Tone("step2", 950.0f, 0.25f), 0.6f, 1, 1}};
    auto* m = g->AddComponent<AudioManager>();
    auto source = [&](const char* name, const char* group, bool loop) {
      auto* s = engine::GameObject::Create(name, g->transform())->AddComponent<AudioSource>();
      s->outputAudioMixerGroup = group;
      s->loop = loop;
      return s;
    };
    m->soundSource = source("Sound Source", "Sound", false);
    m->musicSource = source("Music Source", "Music", true);
    m->footstepSource = source("Footstep Source", "Sound", false);
    m->_mainMixer = audio->mixer();
    m->_audioConfig = config;
    m->_mutedSnapshot = audio->mixer()->AddSnapshot("Muted", {{"Total", -80.0f}});
    m->_unmutedSnapshot = audio->mixer()->AddSnapshot("Unmuted", {{"Total", 0.0f}});
    engine::Engine::current->EndConstruction();
    return m;
  }

  void Frames(int n) { t.Frames(n, kFrame); }
  float Music() const { return manager->GetMusicVolume(); }
  std::string Clip() const { return manager->CurrentAudioClip() ? manager->CurrentAudioClip()->name() : "none"; }
  // Runs frames until no music fade runs (at most `seconds`).
  void Settle(float seconds = 10.0f) {
    for (int i = 0; i < seconds / kFrame && (manager->crossFading() || manager->fadingOut()); ++i) Frames(1);
  }
};

}  // namespace

TEST(AudioManager, TotalAtSilenceMutesEverythingAndEnableRestoresTheLevelAtCreation) {
  Rig r;
  r.audio->mixer()->SetLevel("Total", -2.0f);  // changed after creation: not what Enable restores
  r.manager->PlayRevolverShot();
  r.manager->DisableTotal();
  r.audio->ClearCaptured();
  r.Frames(10);
  EXPECT_EQ(Rms(r.audio->captured(), 0), 0.0f);
  EXPECT_FLOAT_EQ(r.manager->GetTotalVolume(), -80.0f);

  r.manager->EnableTotal();
  EXPECT_FLOAT_EQ(r.manager->GetTotalVolume(), 0.0f);
  r.manager->PlayRevolverShot();
  r.audio->ClearCaptured();
  r.Frames(5);
  EXPECT_GT(Rms(r.audio->captured(), 0), 0.05f);

  r.manager->DisableSounds();
  r.manager->DisableMusic();
  EXPECT_FLOAT_EQ(r.manager->GetSoundVolume(), -80.0f);
  r.manager->EnableSounds();
  r.manager->EnableMusic();
  EXPECT_FLOAT_EQ(r.manager->GetSoundVolume(), 0.0f);
  EXPECT_FLOAT_EQ(r.manager->GetMusicVolume(), -6.0f);
  r.manager->SetMusicVolume(12.5f);  // no clamping
  EXPECT_FLOAT_EQ(r.manager->GetMusicVolume(), 12.5f);
}

TEST(AudioManager, ToggleTotalAudioBlendsToTheSnapshots) {
  Rig r;
  r.manager->ToggleTotalAudio(true, 1.0f);
  r.Frames(25);  // half a second
  EXPECT_NEAR(r.manager->GetTotalVolume(), -40.0f, 1.0f);
  r.Frames(30);
  EXPECT_FLOAT_EQ(r.manager->GetTotalVolume(), -80.0f);
  r.manager->ToggleTotalAudio(false, 0.0f);
  r.Frames(1);
  EXPECT_FLOAT_EQ(r.manager->GetTotalVolume(), 0.0f);
}

TEST(AudioManager, FadeRisesLinearlyInDecibelsFrameByFrameAndStandsStillWhilePaused) {
  Rig r;
  std::vector<float> seen;
  bool done = false;
  r.manager->StartRoutine(r.manager->FadeMixer(-80.0f, 0.0f, 2.0f, [&] { done = true; }));
  seen.push_back(r.Music());  // the first step ran at once with this frame's time
  for (int i = 0; i < 99; ++i) {
    if (i == 50) {
      engine::Time::timeScale = 0.0f;
      const float before = r.Music();
      r.Frames(10);
      EXPECT_FLOAT_EQ(r.Music(), before);  // paused: the fade stands still
      engine::Time::timeScale = 1.0f;
    }
    r.Frames(1);
    seen.push_back(r.Music());
  }
  for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_NEAR(seen[i] - seen[i - 1], 80.0f * kFrame / 2.0f, 1e-3f) << i;
  r.Frames(3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(r.Music(), 0.0f);
}

TEST(AudioManager, FadeWithNoDurationSetsTheTargetAtOnce) {
  Rig r;
  bool done = false;
  r.manager->StartRoutine(r.manager->FadeMixer(-80.0f, -3.0f, 0.0f, [&] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(r.Music(), -3.0f);
}

TEST(AudioManager, PlayMusicIgnoresTheSameClipAndDropsRequestsDuringACrossFade) {
  Rig r;
  r.manager->PlayStartWind();
  EXPECT_EQ(r.Clip(), "wind");  // no clip before: starts at once
  EXPECT_TRUE(r.manager->crossFading());
  r.manager->PlayEnd();         // dropped, not queued
  r.Settle();
  EXPECT_EQ(r.Clip(), "wind");
  r.manager->PlayMusic(&r.config->StartWind());
  EXPECT_FALSE(r.manager->crossFading());  // same clip: nothing starts
  r.manager->PlayEnd();
  EXPECT_TRUE(r.manager->crossFading());
  r.Settle();
  EXPECT_EQ(r.Clip(), "end");
  EXPECT_FLOAT_EQ(r.Music(), -6.0f);
}

TEST(AudioManager, CrossFadeFadesTheOldMusicByTheNewFadeInAndTheNewByItsFadeOut) {
  Rig r;
  r.manager->PlayStartWind();
  r.Settle();
  // End: FadeOut 2, FadeIn 0.5 -> the wind goes in 0.5 s, the end theme rises over 2 s.
  r.manager->PlayEnd();
  r.Frames(12);  // 13 steps of 0.02 s of the 0.5 s fade-out
  EXPECT_EQ(r.Clip(), "wind");
  EXPECT_NEAR(r.Music(), -6.0f - 74.0f * (13 * 0.02f / 0.5f), 0.01f);
  r.Frames(14);  // 0.52 s: the old music is gone, the new one has started at silence
  EXPECT_EQ(r.Clip(), "end");
  EXPECT_LT(r.Music(), -70.0f);
  r.Frames(50);  // 1.52 s: a quarter of the way up over 2 s
  EXPECT_NEAR(r.Music(), -80.0f + 74.0f * 0.5f, 3.0f);
  r.Settle();
  EXPECT_FLOAT_EQ(r.Music(), -6.0f);
  r.audio->ClearCaptured();
  r.Frames(5);
  EXPECT_GT(Rms(r.audio->captured(), 0), 0.05f);  // and it is heard
}

TEST(AudioManager, AfterAFadeOutTheClipIsNoneAndTheNextMusicStartsAtOnce) {
  Rig r;
  r.manager->PlayNight(false);
  r.Settle();
  r.manager->StopNight();
  r.manager->StopNight();  // a fade-out already runs: nothing more
  r.Settle();
  EXPECT_EQ(r.Clip(), "none");
  EXPECT_FLOAT_EQ(r.Music(), -80.0f);
  EXPECT_FALSE(r.manager->musicSource->isPlaying());
  r.manager->PlayEnd();  // no clip: no fade-out stage, and back to the level at creation
  EXPECT_EQ(r.Clip(), "end");
  r.Settle();
  EXPECT_FLOAT_EQ(r.Music(), -6.0f);
}

TEST(AudioManager, CrossFadeWithNothingAudibleChangesNothing) {
  Rig r(-80.0f);  // authored music level is silence
  r.manager->PlayEnd();
  EXPECT_FALSE(r.manager->crossFading());
  EXPECT_EQ(r.Clip(), "none");
}

// The music rules, as the bandit chase check and the night spawner drive them.
TEST(AudioManager, MusicRules) {
  struct Step { const char* call; const char* clipAfter; bool chaseFlag; };
  // By day (no day/night cycle in this test: it counts as day).
  const Step steps[] = {
      {"StopNight", "none", false},          // nothing plays: nothing to stop
      {"PlayStartWind", "wind", false},
      {"StopNight", "wind", false},          // not the night clip: unchanged
      {"StopChaseBandits", "wind", false},   // no chase: nothing
      {"PlayNight", "night", false},
      {"PlayChaseBandits", "chase", true},
      {"PlayChaseBandits", "chase", true},   // held, no new cross-fade
      {"PlayNight", "chase", true},          // the spawner's night request yields to the chase
      {"StopChaseBandits", "none", false},   // by day: the chase music fades out
      {"PlayChaseBandits", "chase", true},
      {"PlayEnd", "end", true},
      {"PlayChaseBandits", "chase", true},   // flag set but another clip: plays again
  };
  Rig r;
  for (const Step& s : steps) {
    const std::string call = s.call;
    if (call == "StopNight") r.manager->StopNight();
    if (call == "PlayStartWind") r.manager->PlayStartWind();
    if (call == "StopChaseBandits") r.manager->StopChaseBandits();
    if (call == "PlayNight") r.manager->PlayNight(false);
    if (call == "PlayChaseBandits") {
      const bool held = r.Clip() == "chase";
      r.manager->PlayChaseBandits();
      if (held) {
        EXPECT_FALSE(r.manager->crossFading()) << "held chase music restarted";
      }
    }
    if (call == "PlayEnd") r.manager->PlayEnd();
    r.Settle();
    EXPECT_EQ(r.Clip(), s.clipAfter) << s.call;
    EXPECT_EQ(r.manager->chaseBanditsPlayed(), s.chaseFlag) << s.call;
  }
  // The chase over, at night PlayNight(true) brings the night music back.
  r.manager->PlayNight(true);
  r.Settle();
  EXPECT_EQ(r.Clip(), "night");
}

TEST(AudioManager, FootstepsAreNeverCutOrDoubledAndRunningRaisesThePitch) {
  Rig r;
  AudioSource* steps = r.manager->footstepSource.Get();
  r.manager->PlayPlayerWalk(false);
  EXPECT_TRUE(steps->isPlaying());
  EXPECT_FLOAT_EQ(steps->pitch, 1.0f);
  const float volume = steps->volume;
  EXPECT_TRUE(volume == 0.5f || volume == 0.6f);
  r.Frames(1);
  EXPECT_EQ(r.audio->playingVoices(), 1);
  for (int i = 0; i < 5; ++i) {  // walking on while the step sounds: no restart, no second step
    r.manager->PlayPlayerWalk(true);
    r.Frames(1);
  }
  EXPECT_EQ(r.audio->playingVoices(), 1);
  EXPECT_FLOAT_EQ(steps->pitch, 1.0f);  // the running pitch waits for the next step
  r.Frames(15);                          // the 0.25 s step has ended
  EXPECT_FALSE(steps->isPlaying());
  r.manager->PlayPlayerWalk(true);
  EXPECT_FLOAT_EQ(steps->pitch, 1.35f);
  EXPECT_TRUE(steps->isPlaying());
  r.manager->StopPlayerWalk();
  EXPECT_FALSE(steps->isPlaying());
  // Each step draws its variant (told apart here by their volumes): forty steps hear both.
  std::set<float> heard;
  for (int i = 0; i < 40; ++i) {
    r.manager->PlayPlayerWalk(false);
    heard.insert(steps->volume);
    r.Frames(15);
  }
  EXPECT_EQ(heard, (std::set<float>{0.5f, 0.6f}));
}

TEST(AudioManager, TrainEngineStartsAboveARestingSpeedAtItsVolumeTimesSpeed) {
  Rig r;
  r.manager->PlayTrainEngineSound(0.5f);  // no "Train Audio Source" yet: nothing to play
  auto* train = engine::GameObject::Create("Train Audio Source")->AddComponent<AudioSource>();
  train->loop = true;
  r.manager->PlayTrainEngineSound(0.005f);
  EXPECT_FALSE(train->isPlaying());
  EXPECT_FLOAT_EQ(train->volume, 0.8f * 0.005f);
  r.manager->PlayTrainEngineSound(0.5f);
  EXPECT_TRUE(train->isPlaying());
  EXPECT_EQ(train->clip->name(), "engine");
  EXPECT_FLOAT_EQ(train->volume, 0.4f);
  r.manager->PlayTrainEngineSound(0.0f);  // at rest: silent but never stopped
  EXPECT_TRUE(train->isPlaying());
  EXPECT_FLOAT_EQ(train->volume, 0.0f);
}

// A fire burns for as long as its owner lets it, far past the loop's length, on one voice
// however often it is asked; stopping the source ends it.
// A building that burns crackles on its fire's own source; it falls silent while the
// building sleeps (far behind the player) and crackles again when it wakes.
TEST(AudioManager, ABurningBuildingIsHeardWhileAwake) {
  Rig r;
  auto make = [](float fireChance) {
    auto* b = engine::GameObject::Create("Barn")->AddComponent<game::Building>();
    engine::GameObject* fire = engine::GameObject::Create("Fire", b->transform());
    fire->SetActive(false);
    b->fireObject = fire;
    b->fireChance = fireChance;
    return std::pair{b, fire->AddComponent<AudioSource>()};
  };
  auto [burning, crackle] = make(1.0f);
  auto [unlit, silence] = make(0.0f);
  r.Frames(1);
  ASSERT_TRUE(burning->burning);
  EXPECT_TRUE(crackle->isPlaying());
  EXPECT_EQ(crackle->clip->name(), "fire");
  EXPECT_EQ(crackle->spatialBlend, 1.0f);
  EXPECT_FALSE(silence->isPlaying());
  burning->gameObject()->SetActive(false);
  r.Frames(1);
  EXPECT_FALSE(crackle->isPlaying());
  burning->gameObject()->SetActive(true);
  unlit->gameObject()->SetActive(false);
  unlit->gameObject()->SetActive(true);
  r.Frames(1);
  EXPECT_TRUE(crackle->isPlaying());
  EXPECT_FALSE(silence->isPlaying());
  EXPECT_EQ(r.audio->playingVoices(), 1);
}

TEST(AudioManager, AFireBurnsOnItsOwnSourceUntilItIsStopped) {
  Rig r;
  auto* fire = engine::GameObject::Create("Fire")->AddComponent<AudioSource>();
  r.manager->PlayBurningLoop(*fire);
  ASSERT_TRUE(fire->isPlaying());
  EXPECT_EQ(fire->clip->name(), "fire");
  EXPECT_TRUE(fire->loop);
  EXPECT_FLOAT_EQ(fire->volume, 0.6f);
  EXPECT_EQ(fire->spatialBlend, 1.0f);  // heard from where it burns
  r.Frames(10);
  r.manager->PlayBurningLoop(*fire);
  EXPECT_TRUE(fire->isPlaying());
  r.Frames(static_cast<int>(3.5 / kFrame));  // three and a half lengths of the loop
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_EQ(r.audio->playingVoices(), 1);
  fire->Stop();
  r.Frames(1);
  EXPECT_FALSE(fire->isPlaying());
}

// The engine sound keeps the source it found; it must let go of one that died or went
// inactive and find the next one, as a search on every call would.
TEST(AudioManager, TrainEngineFollowsTheTrainSourceThroughDeathAndDeactivation) {
  Rig r;
  auto make = [] {
    auto* s = engine::GameObject::Create("Train Audio Source")->AddComponent<AudioSource>();
    s->loop = true;
    return s;
  };
  AudioSource* first = make();
  r.manager->PlayTrainEngineSound(0.5f);
  EXPECT_FLOAT_EQ(first->volume, 0.4f);
  engine::Destroy(first->gameObject());
  r.t.Frames(1);
  AudioSource* second = make();
  r.manager->PlayTrainEngineSound(0.25f);
  EXPECT_FLOAT_EQ(second->volume, 0.2f);
  EXPECT_TRUE(second->isPlaying());
  AudioSource* third = make();
  second->gameObject()->SetActive(false);
  r.manager->PlayTrainEngineSound(0.75f);
  EXPECT_FLOAT_EQ(third->volume, 0.6f);
  EXPECT_FLOAT_EQ(second->volume, 0.2f);  // left alone while inactive
  // A source of another name is never the train's.
  auto* other = engine::GameObject::Create("Music")->AddComponent<AudioSource>();
  third->gameObject()->SetActive(false);
  r.manager->PlayTrainEngineSound(1.0f);
  EXPECT_FLOAT_EQ(other->volume, 1.0f);
}

TEST(AudioManager, TheFirstManagerSurvivesSceneLoadsAndALaterOneRemovesItself) {
  Rig r;
  engine::SceneManager::RegisterScene("AudioTestEmpty", [] {});
  AudioManager* first = r.manager;
  EXPECT_EQ(AudioManager::Instance, first);
  r.Build();
  r.Frames(1);
  EXPECT_EQ(AudioManager::Instance, first);
  EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
  r.manager->PlayStartWind();
  engine::SceneManager::LoadSceneAsync("AudioTestEmpty");
  r.Frames(2);
  EXPECT_EQ(AudioManager::Instance, first);
  EXPECT_EQ(r.Clip(), "wind");

  nlohmann::json dump = r.t.engine().DumpState();
  EXPECT_EQ(dump["audio"]["music"], "wind");
  EXPECT_EQ(dump["audio"]["Music"], r.Music());
  EXPECT_EQ(dump["audio"]["_startMusicDisabled"], false);
  EXPECT_TRUE(dump["audio"]["fades"].contains("crossFade"));
  EXPECT_EQ(dump["audio"]["footstepsPlaying"], false);
}

TEST(AudioManager, AtNightTheChaseHoldsAgainstTheSpawnerAndGivesWayToTheNightMusic) {
  Rig r;
  auto* time = engine::GameObject::Create("WorldTime")->AddComponent<game::WorldTime>();
  r.Frames(1);
  time->SetTimeOfDayNow(game::WorldTime::TimeOfDay::RedNight);
  r.manager->PlayNight(false);
  r.Settle();
  EXPECT_EQ(r.Clip(), "night");
  r.manager->PlayChaseBandits();
  r.Settle();
  for (int i = 0; i < 30; ++i) {  // the spawner asks for night music every frame
    r.manager->PlayNight(false);
    r.Frames(1);
  }
  EXPECT_EQ(r.Clip(), "chase");
  r.manager->StopChaseBandits();  // the bandits are gone: night music again, no fade to silence
  EXPECT_FALSE(r.manager->fadingOut());
  r.Settle();
  EXPECT_EQ(r.Clip(), "night");
  EXPECT_FLOAT_EQ(r.Music(), -6.0f);
  EXPECT_FALSE(r.manager->chaseBanditsPlayed());
}

TEST(AudioManager, StartMusicFadesOnceTheFurthestPointPassesItsDistance) {
  Rig r;
  engine::GameObject* p = engine::GameObject::Create("Player");
  p->tag = "Player";
  auto* player = p->AddComponent<game::Player>();
  player->config.disableMusicDistance = 100.0f;
  r.manager->PlayStartWind();
  r.Settle();
  p->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 99.0f));
  r.Frames(10);
  EXPECT_EQ(r.Clip(), "wind");
  EXPECT_FALSE(r.manager->startMusicDisabled());
  p->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 101.0f));
  r.Frames(2);
  EXPECT_TRUE(r.manager->startMusicDisabled());
  // The wind fades over four seconds: still sounding three seconds on, gone after four.
  r.Frames(148);
  EXPECT_TRUE(r.manager->fadingOut());
  EXPECT_EQ(r.Clip(), "wind");
  r.Frames(55);
  EXPECT_FALSE(r.manager->fadingOut());
  EXPECT_EQ(r.Clip(), "none");
  // Walking back does not bring it back: the flag holds for the whole application run.
  p->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  r.Frames(300);
  EXPECT_TRUE(r.manager->startMusicDisabled());
  EXPECT_EQ(r.Clip(), "none");
}
