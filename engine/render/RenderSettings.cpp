#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Every new engine (each test, each run) starts from the default look.
const bool kResetRegistered = (Engine::AddStaticReset(&RenderSettings::Reset), true);
}  // namespace

void RenderSettings::Reset() {
  fog = true;
  fogColor = Color(0.78f, 0.80f, 0.78f, 1.0f);
  fogDensity = 0.004f;
  ambientLight = Color(0.42f, 0.45f, 0.5f, 1.0f);
  reflectionIntensity = 1.0f;
  skybox.reset();
  sun.Reset();
  maxAdditionalLights = 2;
  shadows = true;
}
}  // namespace engine
