#pragma once
// An in-process engine for tests: quiet log, a fresh store in a temporary folder, and
// helpers to step frames and read state.
#include <filesystem>
#include <string>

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

class TestEngine {
 public:
  TestEngine();
  ~TestEngine();
  engine::Engine& engine() { return *_engine; }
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
