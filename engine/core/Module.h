#pragma once
// An engine module plugs a subsystem (platform, input, physics, audio, rendering) into the
// frame. The engine calls the modules in the order they were added:
//   BeginFrame   step 1, platform events and input for the frame
//   FixedStep    step 2, once per fixed step, after every FixedUpdate (physics steps here)
//   Render       step 5, after LateUpdate (a headless module still counts what it would draw)
//   EndFrame     step 6, after destroyed objects are freed and a scene load is swapped in
//   SceneUnloading / SceneLoaded   around a scene swap
//   Dump         adds the module's state to the JSON state dump
#include <nlohmann/json_fwd.hpp>

namespace engine {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual const char* Name() const = 0;
  virtual void BeginFrame() {}
  virtual void FixedStep(float dt) {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void SceneUnloading() {}
  virtual void SceneLoaded() {}
  virtual void Dump(nlohmann::json& root) {}
};

}  // namespace engine
