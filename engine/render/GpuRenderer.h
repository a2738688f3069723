#pragma once
// The OpenGL backend of the render module (engine-internal): compiles the shaders, keeps
// GPU copies of meshes and textures, and draws a FrameList. Needs a current GL context.
#include <memory>

#include "engine/render/FrameList.h"

namespace engine {

class GpuRenderer {
 public:
  GpuRenderer();
  ~GpuRenderer();
  // Compiles the shaders; false (logged) when the context cannot.
  bool Init();
  void SetViewport(int width, int height);
  void Draw(const FrameList& frame);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
