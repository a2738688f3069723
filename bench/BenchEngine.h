#pragma once
// The engine every bench runs on: the game's own assembly, headless, with the sound mixed
// into a loopback device nothing hears.
#include <memory>

#include "engine/platform/EngineAssembly.h"

namespace bench {

inline std::unique_ptr<engine::Engine> MakeEngine(bool window = false,
                                                  engine::AudioModule::Options audio = {engine::AudioModule::Output::Loopback}) {
  engine::EngineSetup setup;
  setup.window = window;
  setup.audio = audio;
  return engine::AssembleEngine(std::move(setup));
}

}  // namespace bench
