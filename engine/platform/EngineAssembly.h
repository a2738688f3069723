#pragma once
// The one place an engine is put together: the game, every test fixture and every bench
// call AssembleEngine and get the same modules, each at its place in the frame (see
// FramePlace in engine/core/Module.h):
//   audio, [scriptedInput], physics, nav, render, platform, ui
// They differ only in the platform (a window, or the headless platform) and in where the
// sound goes (the device, or a loopback mix nothing hears).
#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

struct EngineSetup {
  // A window (the Platform module, opened by the caller with Platform::Open) or none (the
  // HeadlessPlatform module).
  bool window = false;
  // Device for the game; Loopback for tests and benches, so nothing reaches a speaker and a
  // run sounds the same on every machine.
  AudioModule::Options audio;
  // Gravity and the layer matrix the world starts from (the game's own collision rules).
  PhysicsSettings physics;
  // How the navigation mesh is built and streamed.
  NavMeshSettings nav;
  // Scripted input, when the run is driven by a script (--input).
  std::unique_ptr<ScriptedInput> script;
};

// Makes the engine (it becomes Engine::current) with every module of the frame.
std::unique_ptr<Engine> AssembleEngine(EngineSetup setup);

}  // namespace engine
