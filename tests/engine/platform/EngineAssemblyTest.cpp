#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/EngineAssembly.h"
#include "tests/support/TestEngine.h"

namespace {

using Names = std::vector<std::string>;

// The game's frame, as the app's dump lists it (tests/cli/headless_run.sh checks the app).
const Names kHeadless = {"audio", "physics", "nav", "render", "platform", "ui"};
const Names kScripted = {"audio", "scriptedInput", "physics", "nav", "render", "platform", "ui"};

TEST(EngineAssembly, TheFixtureRunsTheGamesModulesAndAScriptTakesItsPlace) {
  testing_support::TestEngine t;
  EXPECT_EQ(t.engine().moduleNames(), kHeadless);
  // Added after the interface, a script still runs before it.
  t.engine().AddModule(engine::ScriptedInput::FromText("frame 1 quit\n"));
  EXPECT_EQ(t.engine().moduleNames(), kScripted);
}

TEST(EngineAssembly, AScriptedRunGetsTheSameListFromTheOneFunction) {
  engine::Log::SetEcho(false);
  engine::EngineSetup setup;
  setup.audio.output = engine::AudioModule::Output::Loopback;
  setup.script = engine::ScriptedInput::FromText("frame 1 quit\n");
  auto e = engine::AssembleEngine(std::move(setup));
  EXPECT_EQ(e->moduleNames(), kScripted);
  EXPECT_EQ(engine::Engine::current, e.get());
}

}  // namespace
