/*
 * Builds the Engine by adding its modules one by one, each configured from its part of the setup.
 */
#include "engine/platform/EngineAssembly.h"

#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMeshModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

std::unique_ptr<Engine> AssembleEngine(EngineSetup setup) {
  auto engine = std::make_unique<Engine>();
  engine->AddModule(std::make_unique<AudioModule>(setup.audio));
  // The script is a unique_ptr, which makes EngineSetup move-only: callers must hand over a
  // temporary or use std::move. A null script adds no module.
  if (setup.script) engine->AddModule(std::move(setup.script));
  engine->AddModule(std::make_unique<PhysicsModule>(setup.physics));
  engine->AddModule(std::make_unique<NavMeshModule>(setup.nav));
  // The render module counts what would be drawn even headless; the window draws it.
  engine->AddModule(std::make_unique<RenderModule>());
  if (setup.window) engine->AddModule(std::make_unique<Platform>());
  else engine->AddModule(std::make_unique<HeadlessPlatform>());
  engine->AddModule(std::make_unique<ui::UiModule>());
  return engine;
}

}  // namespace engine
