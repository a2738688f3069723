#pragma once
// The OpenGL backend of the render module (engine-internal): compiles the shaders, keeps
// GPU copies of meshes and textures, and draws a FrameList. Needs a current GL context.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FrameList.h"
#include "engine/render/Texture.h"

namespace engine {

class GpuRenderer {
 public:
  GpuRenderer();
  ~GpuRenderer();
  // Compiles the shaders; false (logged) when the context cannot.
  bool Init();
  void SetViewport(int width, int height);
  void Draw(const FrameList& frame);
  // Draws the frame into an offscreen target of width x height and reads it back as RGBA8
  // rows, bottom row first (the clear colour's alpha is kept, so icons can be cut out).
  // The window's framebuffer and viewport are left as they were. False (logged) on failure.
  bool DrawToPixels(const FrameList& frame, int width, int height, std::vector<uint8_t>& rgba);
  // The GL texture name of `texture`, uploaded (again) when new or changed; 0 for none.
  uint64_t TextureName(const TexturePtr& texture);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
