/*
 * Checks that the engine runs its modules by their place in the frame and not by the order in
 * which they were added. Recording modules are added in several orders to a new engine, one step
 * is run, and the shared log is compared with a list built from the expected module order. The
 * engine's own list of names and its state dump must agree with that order too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using engine::FramePlace;

namespace {

// Writes "<name>.<hook>" into a shared log for every frame hook it gets.
class Probe : public engine::EngineModule {
 public:
  Probe(std::string name, FramePlace place, std::vector<std::string>& log) : _name(std::move(name)), _place(place), _log(log) {}
  const char* Name() const override { return _name.c_str(); }
  FramePlace Place() const override { return _place; }
  void BeginFrame() override { _log.push_back(_name + ".begin"); }
  void FixedStep(float) override { _log.push_back(_name + ".fixed"); }
  void Render() override { _log.push_back(_name + ".render"); }
  void EndFrame() override { _log.push_back(_name + ".end"); }

 private:
  std::string _name;
  FramePlace _place;
  // Held by reference, so the log must outlive the module; the test declares it before the engine,
  // which is therefore destroyed first.
  std::vector<std::string>& _log;
};

struct Added {
  const char* name;
  FramePlace place;
};

// Whatever order the modules come in, every hook runs them by their place in the frame;
// two modules of one place keep the order they were added in.
TEST(ModuleOrder, EveryHookRunsTheModulesByTheirPlaceWhateverTheOrderOfAdding) {
  // The last order holds two modules of the Input place, script added before feeder, to test the
  // tie.
  const std::vector<std::vector<Added>> orders = {
      {{"ui", FramePlace::Interface}, {"physics", FramePlace::Physics}, {"script", FramePlace::Input}, {"audio", FramePlace::Audio}},
      {{"audio", FramePlace::Audio}, {"script", FramePlace::Input}, {"physics", FramePlace::Physics}, {"ui", FramePlace::Interface}},
      {{"physics", FramePlace::Physics}, {"ui", FramePlace::Interface}, {"audio", FramePlace::Audio}, {"script", FramePlace::Input}},
      {{"ui", FramePlace::Interface}, {"script", FramePlace::Input}, {"feeder", FramePlace::Input}, {"audio", FramePlace::Audio},
       {"physics", FramePlace::Physics}},
  };
  for (const auto& order : orders) {
    engine::Log::SetEcho(false);
    std::vector<std::string> log;
    engine::Engine e;
    for (const Added& a : order) e.AddModule(std::make_unique<Probe>(a.name, a.place, log));
    std::vector<std::string> names;
    // This is the expected order: Audio, Input, Physics, Interface. Names that the current order
    // lacks are skipped, so "feeder" counts only in the last one.
    for (const char* n : {"audio", "script", "feeder", "physics", "ui"})
      for (const Added& a : order)
        if (std::string(a.name) == n) names.emplace_back(n);
    EXPECT_EQ(e.moduleNames(), names);
    EXPECT_EQ(e.DumpState().at("modules"), nlohmann::json(names));
    e.Step(0.02);  // one fixed step
    std::vector<std::string> expected;
    // The hook is the outer loop because every module finishes one hook before any module gets the
    // next.
    for (const char* hook : {"begin", "fixed", "render", "end"})
      for (const std::string& n : names) expected.push_back(n + "." + hook);
    EXPECT_EQ(log, expected) << "added first: " << order.front().name;
  }
}

}  // namespace
