/*
 * Runs an engine in-process for a test, with its key-value store in a temporary folder of its own;
 * time advances only through explicit steps.
 */
#include "tests/support/TestEngine.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineAssembly.h"

namespace testing_support {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "ironhaul-test-XXXXXX").string();
  // mkdtemp fills in the X's inside tmpl itself, so _path can be set only afterwards.
  if (!mkdtemp(tmpl.data())) std::abort();
  _path = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing out of the destructor.
  std::filesystem::remove_all(_path, ec);
}

engine::AudioModule::Options LoopbackAudio() {
  engine::AudioModule::Options o;
  o.output = engine::AudioModule::Output::Loopback;
  return o;
}

engine::AudioModule::Options CapturedAudio() {
  engine::AudioModule::Options o = LoopbackAudio();
  o.capture = true;
  return o;
}

TestEngine::TestEngine(engine::AudioModule::Options audio) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  engine::EngineSetup setup;
  setup.audio = audio;
  _engine = engine::AssembleEngine(std::move(setup));
  engine::KeyValueStore::Open(_dir.path());
}

TestEngine::~TestEngine() {
  // The engine is destroyed while the store is still open; _dir is removed after this body.
  _engine.reset();
  engine::KeyValueStore::Close();
}

void TestEngine::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) _engine->Step(dt);
}

void TestEngine::Seconds(double seconds, double dt) {
  // Rounds up to whole frames, 0.05 s at 0.02 giving 3; the 1e-9 absorbs floating-point excess
  // that would add a frame.
  const int n = static_cast<int>(std::ceil(seconds / dt - 1e-9));
  Frames(n, dt);
}

}  // namespace testing_support
