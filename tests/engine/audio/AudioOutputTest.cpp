// The audio module on the loopback device: what sources and the mixer put in the mix.
#include <gtest/gtest.h>

#include <AL/al.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::Rms;
using testing_support::Tone;

namespace {

// A test engine with captured audio and a small mixer tree: Sound and Music under Total, all at 0
// dB so that they leave levels unchanged. `audio` points into `t` and is valid only as long as it.
struct Loopback {
  testing_support::TestEngine t{testing_support::CapturedAudio()};
  AudioModule* audio;
  Loopback() {
    audio = &t.audio();
    AudioMixer& m = *audio->mixer();
    m.AddGroup("Total", "", 0.0f);
    m.AddGroup("Sound", "Total", 0.0f);
    m.AddGroup("Music", "Total", 0.0f);
  }
  AudioSource* Source(const char* group, Vector3 at = Vector3(0.0f)) {
    GameObject* g = GameObject::Create("source");
    g->transform()->SetPosition(at);
    auto* s = g->AddComponent<AudioSource>();
    s->outputAudioMixerGroup = group;
    return s;
  }
  // Renders `seconds` and returns what came out.
  std::vector<float> Listen(float seconds) {
    // Dropping earlier samples first means the result holds this stretch alone, so levels before
    // and after a change can be compared.
    audio->ClearCaptured();
    t.Seconds(seconds, 0.01);
    return audio->captured();
  }
};

}  // namespace

// Uses a bare mixer without an engine. Levels add up along the path to the root in decibels: -6
// and +6 give 0 dB, a gain of 1, and -6 dB alone is 10^(-6/20), about 0.501.
TEST(AudioMixer, LevelsGainsAndUnknownNames) {
  AudioMixer m;
  m.AddGroup("Total", "", -6.0f);
  m.AddGroup("Music", "Total", 6.0f);
  EXPECT_FLOAT_EQ(m.GetLevel("Music"), 6.0f);
  EXPECT_FLOAT_EQ(m.GetLevel("Reverb"), 0.0f);  // not exposed: reads as 0
  EXPECT_FALSE(m.SetLevel("Reverb", -10.0f));
  EXPECT_NEAR(m.GroupGain("Music"), 1.0f, 1e-5f);  // +6 dB under -6 dB
  EXPECT_NEAR(m.GroupGain("Total"), 0.501187f, 1e-5f);
  EXPECT_NEAR(m.GroupGain(""), 0.501187f, 1e-5f);  // unrouted plays through the root
  m.SetLevel("Total", -80.0f);
  // The plain formula would give a small gain above 0 here, so the exact comparison demands a real
  // cut-off, one that a group with +6 dB of its own cannot lift.
  EXPECT_EQ(m.GroupGain("Music"), 0.0f);  // -80 dB is silence, not merely quiet
  // 20 dB is a gain of 10, so levels above 0 dB must not be capped at 1.
  EXPECT_GT(AudioMixer::DbToGain(20.0f), 9.99f);
}

TEST(AudioMixer, SnapshotBlendsLinearlyInDecibels) {
  AudioMixer m;
  m.AddGroup("Total", "", 0.0f);
  const AudioMixerSnapshot* muted = m.AddSnapshot("Muted", {{"Total", -80.0f}});
  // From 0 to -80 dB in 2 s is -40 dB per second: -20 after 0.5 s and -60 after 1.5 s. The last
  // step of 5 s goes far past the end and must stop at -80.
  m.TransitionTo(muted, 2.0f);
  m.Advance(0.5f);
  EXPECT_NEAR(m.GetLevel("Total"), -20.0f, 1e-4f);
  m.Advance(1.0f);
  EXPECT_NEAR(m.GetLevel("Total"), -60.0f, 1e-4f);
  m.Advance(5.0f);
  EXPECT_FLOAT_EQ(m.GetLevel("Total"), -80.0f);
  EXPECT_FALSE(m.transitioning());
  // A transition of zero length has to take effect without any call to Advance.
  m.TransitionTo(m.AddSnapshot("Loud", {{"Total", 3.0f}}), 0.0f);  // no time: at once
  EXPECT_FLOAT_EQ(m.GetLevel("Total"), 3.0f);
}

TEST(AudioOutput, FlatSourceIsHeardInBothEarsAndTotalSilences) {
  Loopback l;
  AudioSource* s = l.Source("Sound");
  s->clip = Tone("tone", 440.0f, 2.0f);
  s->loop = true;
  s->Play();
  std::vector<float> out = l.Listen(0.3f);
  // Stops the test if the loopback output is not in use, as the measurements below would mean
  // nothing.
  ASSERT_EQ(l.audio->output(), AudioModule::Output::Loopback);
  const float left = Rms(out, 0, 2400), right = Rms(out, 1, 2400);
  // Rules out silence first; two silent channels would pass the comparison of left and right as
  // well.
  EXPECT_GT(left, 0.1f);
  EXPECT_NEAR(left, right, left * 0.05f);

  l.audio->mixer()->SetLevel("Total", -80.0f);
  out = l.Listen(0.3f);
  EXPECT_EQ(Rms(out, 0, 2400), 0.0f);
  EXPECT_EQ(Rms(out, 1, 2400), 0.0f);
  EXPECT_TRUE(s->isPlaying());  // silenced, not stopped

  l.audio->mixer()->SetLevel("Total", -6.0f);
  out = l.Listen(0.3f);
  // The level is compared with the one measured at 0 dB, so the test does not depend on the
  // absolute loudness of the tone.
  EXPECT_NEAR(Rms(out, 0, 2400), left * 0.501f, left * 0.03f);
}

TEST(AudioOutput, PositionalSourceOnTheRightIsHeardOnTheRight) {
  Loopback l;
  GameObject* ears = GameObject::Create("ears");
  ears->AddComponent<AudioListener>();
  AudioSource* s = l.Source("Sound", Vector3(5.0f, 0.0f, 0.0f));  // +x is right of a listener facing +z
  s->spatialBlend = 1.0f;
  s->clip = Tone("tone", 300.0f, 1.0f);
  s->Play();
  std::vector<float> out = l.Listen(0.3f);
  // Asks for a clear difference between the ears rather than silence on the left, which panning
  // need not give.
  EXPECT_GT(Rms(out, 1, 2400), 10.0f * Rms(out, 0, 2400));
}

TEST(AudioOutput, OneShotsLayerEndAndStop) {
  Loopback l;
  AudioSource* s = l.Source("Sound");
  engine::AudioClipPtr shortTone = Tone("short", 500.0f, 0.2f);
  s->PlayOneShot(shortTone);
  s->PlayOneShot(shortTone, 0.5f);
  // Two short frames are far less than the 0.2 s clip, so both voices must still sound; the 0.3 s
  // that follow outlast them.
  l.t.Frames(2, 0.01);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(l.audio->playingVoices(), 2);
  l.Listen(0.3f);
  EXPECT_FALSE(s->isPlaying());  // both ended on their own
  EXPECT_EQ(l.audio->playingVoices(), 0);

  s->clip = Tone("long", 500.0f, 3.0f);
  s->Play();
  // Stop has to end the clip and the layered one-shot alike. Both would otherwise still be
  // sounding during the next 0.1 s, so anything left running shows up in the capture.
  s->PlayOneShot(shortTone);
  l.t.Frames(2, 0.01);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  const std::vector<float> out = l.Listen(0.1f);
  EXPECT_EQ(Rms(out, 0), 0.0f);
}

TEST(AudioOutput, PitchPlaysFaster) {
  Loopback l;
  AudioSource* s = l.Source("Sound");
  s->clip = Tone("tone", 500.0f, 0.5f);
  s->pitch = 2.0f;
  s->Play();
  // The time is chosen to tell the two cases apart: at double pitch the clip ends after 0.25 s, at
  // normal pitch it would still be playing at 0.3 s.
  l.Listen(0.3f);
  EXPECT_FALSE(s->isPlaying());  // half a second of clip took a quarter
}

TEST(AudioOutput, TheListenerHearsFromWhereItIsDrawn) {
  // An ear riding a carrier moved in the physics tick: heard from its drawn place, which
  // moves on every frame at 144 fps, not from the simulated one that stands still on some.
  struct Carrier : Behaviour {
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + Vector3(0, 0, 0.2f)); }
  };
  Loopback l;
  GameObject* carrier = GameObject::Create("Carrier");
  auto* body = carrier->AddComponent<RigidBody>();
  // Kinematic, so the carrier is moved by its own FixedUpdate and not by forces; interpolation
  // makes the drawn place differ from the simulated one.
  body->isKinematic = true;
  body->interpolation = true;
  carrier->AddComponent<Carrier>();
  GameObject* ear = GameObject::Create("Ear", carrier->transform());
  ear->transform()->SetLocalPosition(Vector3(0, 1.6f, 0));
  ear->AddComponent<AudioListener>();
  l.t.Frames(5, 1.0 / 144.0);
  float last = 0.0f;
  for (int i = 0; i < 60; ++i) {
    l.t.Frames(1, 1.0 / 144.0);
    ALfloat x = 0, y = 0, z = 0;
    // Asks OpenAL itself, so the test covers what was really handed to the audio library.
    alGetListener3f(AL_POSITION, &x, &y, &z);
    ASSERT_NEAR(-z, Interpolation::DrawnPosition(*ear->transform()).z, 1e-4f);  // OpenAL's z is mirrored
    ASSERT_NEAR(y, 1.6f, 1e-5f);
    // The first frame has nothing to compare with. From then on the position must grow strictly,
    // which a listener fed from the simulated place would fail on frames without a physics tick.
    if (i > 0) {
      ASSERT_GT(-z, last) << "frame " << i;
    }
    last = -z;
  }
}

// Without an output, Play and PlayOneShot must leave the source not playing, so code that waits
// for a sound to end is not held up. Stop and later frames must work too.
TEST(AudioOutput, WithNoOutputSourcesAreSilentAndHarmless) {
  AudioModule::Options none;
  none.output = AudioModule::Output::None;
  testing_support::TestEngine t{none};
  GameObject* g = GameObject::Create("source");
  auto* s = g->AddComponent<AudioSource>();
  s->clip = Tone("tone", 440.0f, 1.0f);
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  s->Stop();
  t.Frames(2);
}

TEST(WavFile, RoundTrip) {
  testing_support::TempDir dir;
  const engine::AudioClipPtr tone = Tone("tone", 440.0f, 0.1f, 0.5f, 22050);
  ASSERT_TRUE(WavFile::Write(dir.File("a/tone.wav"), *tone));
  const engine::AudioClipPtr back = WavFile::Read(dir.File("a/tone.wav"), "back");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->frequency(), 22050);
  // Equal lengths are required before the loop, since it indexes both clips by the original's
  // frame count.
  ASSERT_EQ(back->frames(), tone->frames());
  // Compares every 97th sample, 23 of the 2205, with a small tolerance for rounding in the file.
  for (int i = 0; i < tone->frames(); i += 97) EXPECT_NEAR(back->samples()[i], tone->samples()[i], 1e-4f);
  // A missing file gives a null clip.
  EXPECT_FALSE(WavFile::Read(dir.File("missing.wav"), "x"));
}
