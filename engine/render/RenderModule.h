#pragma once
// The renderer's engine module. Every frame (Render step) it collects what the main camera
// sees: the sky, the mesh renderers that pass frustum and distance culling (found through
// the RenderGrid, which passes over whole cells out of the frustum; grouped into
// instanced batches by mesh, material and light set), outlines, particle systems and lines,
// and counts draw calls, triangles and lights. Headless it stops there; once the platform
// has attached a GPU (an OpenGL context) it also draws the list.
// Everything is collected where it is drawn this frame, between the last two physics
// states (engine/core/Interpolation.h); the simulated poses stay the game's.
// State dump: "render": { "drawCalls", "triangles", "lights", "culled", "shadows", "gpu", "camera" },
// "camera" being the main camera's { "position", "forward" } as drawn (null without one).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Interpolation.h"
#include "engine/core/Module.h"

namespace engine {

struct FrameList;

struct RenderStats {
  int drawCalls = 0;   // draw calls issued (or that would be issued headless)
  int triangles = 0;   // triangles drawn, instances included
  int lights = 0;      // lights that lit something this frame, the sun included
  int culled = 0;      // renderers skipped by frustum or distance culling
  bool shadows = false; // the sun's shadow map was drawn (its casters count as draw calls)
};

class RenderModule : public EngineModule {
 public:
  RenderModule();
  ~RenderModule() override;
  const char* Name() const override { return "render"; }
  FramePlace Place() const override { return FramePlace::Render; }
  void Render() override;
  void Dump(nlohmann::json& root) override;

  const RenderStats& lastFrame() const { return _stats; }
  // What the last frame collected to draw (its batches, their instances and bone poses).
  const FrameList& lastFrameList() const;
  // The main camera's pose as drawn in the last frame; false when there was none.
  bool lastCamera(Pose& pose) const;
  // Draw repeated meshes with one instanced call per batch (off: one call per renderer).
  bool instancing = true;

  // Called by the platform with a current OpenGL context (and before it is destroyed).
  bool AttachGpu();
  void DetachGpu();
  bool hasGpu() const;
  // Drawable size in pixels; the viewport follows it.
  void SetViewport(int width, int height);
  // Draws a frame list of the caller's own (item icons) offscreen and reads it back as
  // RGBA8, bottom row first. Needs the GPU; false without one.
  bool DrawToPixels(const FrameList& frame, int width, int height, std::vector<uint8_t>& rgba);

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
  RenderStats _stats;
};

}  // namespace engine
