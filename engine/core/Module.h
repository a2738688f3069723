#pragma once
// An engine module plugs a subsystem (platform, input, physics, audio, rendering) into the
// frame. Each module declares its place in the frame (Place); the engine calls every hook of
// its modules in that order, whatever order they were added in (modules of one place keep
// the order they came in). The hooks:
//   BeginFrame   step 1, platform events and input for the frame
//   FixedStep    step 2, once per fixed step, after every FixedUpdate (physics steps here)
//   Render       step 5, after LateUpdate (a headless module still counts what it would draw)
//   EndFrame     step 6, after destroyed objects are freed and a scene load is swapped in
//   SceneUnloading / SceneLoaded   around a scene swap
//   Dump         adds the module's state to the JSON state dump
#include <nlohmann/json_fwd.hpp>

namespace engine {

// The places of the frame, in the order their modules run.
enum class FramePlace {
  Audio,      // the mixer's snapshot transition moves on before anything else this frame
  Input,      // scripted input (and test feeders) fill Input on top of the frame's state
  Physics,    // steps the world in FixedStep, after every FixedUpdate
  Navigation, // streams navigation tiles and moves the crowd in BeginFrame
  Render,     // draws (or headless, counts) the scene
  Platform,   // pumps window events into Input; draws the interface and swaps after the scene
  Interface,  // routes this frame's pointers to the controls, after platform and script
};

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual const char* Name() const = 0;
  virtual FramePlace Place() const = 0;
  virtual void BeginFrame() {}
  virtual void FixedStep(float dt) {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void SceneUnloading() {}
  virtual void SceneLoaded() {}
  virtual void Dump(nlohmann::json& root) {}
};

}  // namespace engine
