#pragma once
// An in-process engine for tests: the game's modules from AssembleEngine (headless, sound
// into a loopback mix), quiet log, a fresh store in a temporary folder, and helpers to step
// frames and read state.
#include <filesystem>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace testing_support {

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

// Loopback audio that renders each frame's real time, not kept.
engine::AudioModule::Options LoopbackAudio();
// Loopback audio whose rendered samples are kept for AudioModule::captured().
engine::AudioModule::Options CapturedAudio();

class TestEngine {
 public:
  explicit TestEngine(engine::AudioModule::Options audio = LoopbackAudio());
  ~TestEngine();
  engine::Engine& engine() { return *_engine; }
  engine::AudioModule& audio() { return *_engine->GetModule<engine::AudioModule>(); }
  // Steps `n` frames of `dt` seconds each.
  void Frames(int n, double dt = 1.0 / 60.0);
  // Steps frames until `seconds` of real time have passed.
  void Seconds(double seconds, double dt = 1.0 / 60.0);
  const TempDir& dir() const { return _dir; }

 private:
  TempDir _dir;
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testing_support
