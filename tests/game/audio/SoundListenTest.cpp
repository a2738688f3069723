// A listen to the whole catalogue: every operation's sound is played through the real
// manager on the loopback device, written to listen/<Entry>.wav in the build tree (open
// them to hear the game), and measured with sox: none silent, none clipped, no two alike,
// and none plain white noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <tuple>

#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/WavFile.h"
#include "game/audio/AudioManager.h"
#include "tests/support/TestEngine.h"

namespace {

struct SoxStats {
  float maximum = 0, rms = 0, roughHz = 0;
};

// Runs sox on one file, gathers its whole report as text and picks out three numbers. It returns
// false when sox cannot be started, exits with an error or leaves out a field; out may then be
// partly filled.
bool RunSox(const std::string& file, SoxStats& out) {
  // The stat effect prints to standard error, so 2>&1 is needed for the pipe to see it; -n stands
  // for no output file.
  const std::string cmd = "sox '" + file + "' -n stat 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  std::string text;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) text += buf;
  if (pclose(p) != 0) return false;
  // Finds the name, a colon and spaces, then captures the number: "Rough   frequency:   512" puts
  // 512 in v. The names are matched literally, so they must keep sox's padding spaces.
  auto field = [&](const char* name, float& v) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(std::string(name) + R"(:\s+(-?[0-9.e+-]+))"))) return false;
    v = std::stof(m[1]);
    return true;
  };
  return field("Maximum amplitude", out.maximum) && field("RMS     amplitude", out.rms) && field("Rough   frequency", out.roughHz);
}

}  // namespace

TEST(SoundListen, EveryCatalogueEntrySoundsCleanAndDistinct) {
  if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  testing_support::TestEngine t{testing_support::CapturedAudio()};
  auto* audio = &t.audio();
  content::CreateAudioManager(content::LoadConfigs().audio);
  game::AudioManager& m = *game::AudioManager::Instance;
  // Once playing, this source loops, so it would sound on into the next recording if the effects
  // loop did not stop it after each entry.
  auto* train = engine::GameObject::Create("Train Audio Source")->AddComponent<engine::AudioSource>();
  train->loop = true;
  train->outputAudioMixerGroup = "Sound";

  using Op = std::function<void()>;
  // Each name is both the WAV file's name and the key in stats, so it must be unique: a repeat
  // would overwrite the earlier figures.
  std::vector<std::pair<std::string, Op>> effects = {
      {"ShovelSwing", [&] { m.PlayShovelSwing(); }}, {"ShovelHit", [&] { m.PlayShovelHit(); }},
      {"RevolverShot", [&] { m.PlayRevolverShot(); }}, {"RevolverReload", [&] { m.PlayRevolverReload(); }},
      {"ShotgunShot", [&] { m.PlayShotgunShot(); }}, {"ShotgunReload", [&] { m.PlayShotgunReload(); }},
      {"RifleShot", [&] { m.PlayRifleShot(); }}, {"RifleReload", [&] { m.PlayRifleReload(); }},
      {"MolotovSwing", [&] { m.PlayMolotovSwing(); }}, {"MolotovBreak", [&] { m.PlayMolotovBreak(); }},
      {"MolotovBurningGround", [&] { m.PlayMolotovHiss(); }}, {"BulletMetalHit", [&] { m.PlayBulletMetalHit(); }},
      {"TurretShoot", [&] { m.PlayTurretShoot(); }}, {"TrainFuelAdded", [&] { m.PlayTrainFuelAdded(); }},
      {"TrainEngine", [&] { m.PlayTrainEngineSound(0.6f); }}, {"WeldingToTheTrain", [&] { m.PlayTrainWelding(); }},
      {"ZombieVampireBanditDeath", [&] { m.PlayEnemyDeath(); }}, {"ZombieAttack", [&] { m.PlayZombieAttack(); }},
      {"VampireAttack", [&] { m.PlayVampireAttack(); }}, {"WerewolfAttack", [&] { m.PlayWerewolfAttack(); }},
      {"WerewolfDeath", [&] { m.PlayWerewolfDeath(); }}, {"WolfAttack", [&] { m.PlayWolfAttack(); }},
      {"WolfDeath", [&] { m.PlayWolfDeath(); }}, {"Jumping", [&] { m.PlayPlayerJump(); }},
      {"Death", [&] { m.PlayPlayerDeath(); }}, {"PlayerHurt", [&] { m.PlayPlayerHurt(); }}, {"PuttingItemIntoBag", [&] { m.PlayItemPickup(); }},
      {"TakingItemOutBag", [&] { m.PlayItemDrop(); }}, {"TakingItemToInventory", [&] { m.PlayTakingItemToInventory(); }},
      {"UsedSnakeOil", [&] { m.PlayUsedSnakeOil(); }}, {"Pin", [&] { m.PlayPin(); }},
      {"SellItem", [&] { m.PlaySellItem(); }}, {"BuyItem", [&] { m.PlayBuyItem(); }},
      {"CollectMoney", [&] { m.PlayCollectMoney(); }}, {"StartMoveObject", [&] { m.PlayStartMoveObject(); }},
      {"DropObject", [&] { m.PlayDropObject(); }}};
  ASSERT_EQ(m._audioConfig->Walking().size(), 4u);
  // The index is captured by value because the call runs after this loop has ended; i = 0 becomes
  // Walking1.
  for (size_t i = 0; i < 4; ++i)
    effects.emplace_back("Walking" + std::to_string(i + 1), [&m, i] { m.PlaySound(m._audioConfig->Walking()[i]); });
  const std::vector<std::pair<std::string, Op>> music = {
      {"StartWind", [&] { m.PlayStartWind(); }}, {"Night", [&] { m.PlayNight(false); }},
      {"ChaseBandits", [&] { m.PlayChaseBandits(); }}, {"ZombieChase", [&] { m.PlayZombieChase(); }},
      {"End", [&] { m.PlayEnd(); }}};

  const std::filesystem::path dir = std::filesystem::current_path() / "listen";
  std::map<std::string, SoxStats> stats;
  // Drops earlier audio, advances the engine in 0.02 s steps and saves what was captured
  // meanwhile; 2.5 s is 125 steps. An assertion that fails in here leaves only the lambda, so the
  // test goes on with the next entry.
  auto record = [&](const std::string& name, float seconds) {
    audio->ClearCaptured();
    t.Seconds(seconds, 0.02);
    const std::string file = (dir / (name + ".wav")).string();
    ASSERT_TRUE(engine::WavFile::Write(file, audio->captured(), audio->frequency(), 2)) << file;
    ASSERT_TRUE(RunSox(file, stats[name])) << file;
  };
  for (auto& [name, play] : effects) {
    play();
    record(name, name == "TrainEngine" ? 3.0f : 2.5f);
    m.soundSource->Stop();
    train->Stop();
  }
  for (auto& [name, play] : music) {
    // The first letter of Сlip is the Cyrillic one; with a Latin C it would be a different
    // identifier.
    const engine::AudioClipPtr want = m._audioConfig->Entry(name)->Сlip;
    // Asked every frame, as the game's callers do, until the cross-fade to it has ended.
    for (int i = 0; i < 1000 && (m.CurrentAudioClip() != want || m.crossFading()); ++i) {
      // At most 1000 frames of 0.02 s, or 20 simulated seconds, so a track that never takes over
      // cannot hang the test.
      play();
      t.Frames(1, 0.02);
    }
    ASSERT_EQ(m.CurrentAudioClip(), want) << name;
    record(name, 4.0f);
  }

  for (auto& [name, s] : stats) {
    EXPECT_GT(s.rms, 0.005f) << name << " is silent";
    EXPECT_LT(s.maximum, 0.99f) << name << " clips";
    EXPECT_LT(s.roughHz, 9000.0f) << name << " is hiss and nothing else";
    for (auto& [other, o] : stats)
      if (other < name) {
        // Two entries count as alike only if both figures are close. With rms 0.100 and 0.101 but
        // 500 and 530 Hz they pass, since 30 Hz is a wide enough gap.
        EXPECT_FALSE(std::fabs(s.rms - o.rms) < 0.002f && std::fabs(s.roughHz - o.roughHz) < 20.0f)
            << name << " and " << other << " sound the same";
      }
  }
  for (auto& [name, s] : stats) std::printf("%-26s max %.3f  rms %.3f  rough %6.0f Hz\n", name.c_str(), s.maximum, s.rms, s.roughHz);
}

TEST(SoundListen, FootstepsKeepAWalkersAndARunnersPace) {
  testing_support::TestEngine t{testing_support::CapturedAudio()};
  content::CreateAudioManager(content::LoadConfigs().audio);
  game::AudioManager& m = *game::AudioManager::Instance;
  // As the movement controller asks, on every physics step with input: a step starts
  // whenever the last one has ended.
  for (const auto& [running, lo, hi] : {std::tuple{false, 1.8, 2.4}, std::tuple{true, 2.6, 3.4}}) {
    // Silences the source so that each pace starts from rest and its first tick counts as a step.
    m.StopPlayerWalk();
    const double seconds = 12.0, dt = 0.02;
    int steps = 0;
    for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
      // A silent source just before the call means that the call starts a new step. Over the 600
      // ticks, 22 to 28 steps fit the walking band and 32 to 40 the running one.
      steps += m.footstepSource->isPlaying() ? 0 : 1;
      m.PlayPlayerWalk(running);
      t.Frames(1, dt);
    }
    const double rate = steps / seconds;
    EXPECT_GE(rate, lo) << (running ? "running" : "walking");
    EXPECT_LE(rate, hi) << (running ? "running" : "walking");
    std::printf("%s: %.2f steps a second\n", running ? "running" : "walking", rate);
  }
}

TEST(SoundListen, TheEngineChuffsFollowTheWheels) {
  // The beats in one loop of the engine: peaks of its 10 ms loudness at least 250 ms apart (four strokes a wheel turn played at 1)
  // and over half the loudest.
  const engine::AudioClipPtr clip = content::AudioClipNamed("train_engine");
  ASSERT_TRUE(clip);
  const std::vector<float>& s = clip->samples();
  // The number of samples in 10 ms, such as 441 at 44100 Hz. The loop leaves out a last window
  // that is not full.
  const size_t window = static_cast<size_t>(clip->frequency() / 100);
  std::vector<float> level;
  for (size_t at = 0; at + window <= s.size(); at += window) {
    float sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += s[i] * s[i];
    level.push_back(std::sqrt(sum / static_cast<float>(window)));
  }
  const float loudest = *std::max_element(level.begin(), level.end());
  int beats = 0;
  size_t last = 0;
  // The first and last windows are passed over, as a peak needs a neighbour on both sides. With >=
  // on the left and > on the right, a flat top counts once, at its last window. The 25 windows
  // make the 250 ms gap.
  for (size_t i = 1; i + 1 < level.size(); ++i)
    if (level[i] > 0.5f * loudest && level[i] >= level[i - 1] && level[i] > level[i + 1] && (beats == 0 || i - last >= 25)) {
      ++beats;
      last = i;
    }
  EXPECT_EQ(beats, 4);
  // The manager plays it faster with the speed (at rest it is silent: its volume follows the
  // speed): pulling away a beat or so a second, at full speed a quick rhythm.
  const engine::Vector2 pitch = content::LoadConfigs().audio.trainEnginePitch;
  const struct { float velocity; double lo, hi; } speeds[] = {{0.05f, 0.8, 1.6}, {0.5, 2.5, 4.0}, {1.0f, 4.5, 7.0}};
  for (const auto& v : speeds) {
    // Beats a second at pitch 1, times the pitch interpolated linearly by speed. If 4 beats took 2
    // s and the pitch ran from 0.5 to 2.5, half speed would give 2 * 1.5 = 3 a second.
    const double rate = beats / clip->length() * (pitch.x + (pitch.y - pitch.x) * v.velocity);
    EXPECT_GE(rate, v.lo) << "at " << v.velocity << " of full speed";
    EXPECT_LE(rate, v.hi) << "at " << v.velocity << " of full speed";
    std::printf("at %.2f of full speed: %.1f chuffs a second\n", v.velocity, rate);
  }
}
