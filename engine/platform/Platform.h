#pragma once
// The windowed platform: an SDL2 window with an OpenGL 3.3 core context (shaders also valid
// GLSL ES 3.0), vsync, high-DPI drawable size in Screen::width/height, F11 for fullscreen,
// relative mouse mode while Cursor::lockState is Locked, SDL events and game controllers
// fed into Input, and the Dear ImGui frame around the interface.
// Its place is after the renderer: its BeginFrame pumps events, its Render runs after the
// scene is drawn (interface, screenshot, buffer swap).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Module.h"

namespace engine {

struct WindowOptions {
  std::string title = "Ironhaul";
  int width = 1280;   // [pixels] logical size; the drawable may be larger on high-DPI screens
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
  // Ask for an OpenGL ES 3.0 context instead of desktop 3.3 core (phone and browser builds).
  bool gles = false;
  // Samples per pixel asked of the window (0 or 1: none); a system that refuses them gets a
  // window without, and the state dump's "platform.msaa" says what was granted.
  int msaa = 4;
};

class Platform : public EngineModule {
 public:
  Platform();
  ~Platform() override;
  const char* Name() const override { return "platform"; }
  FramePlace Place() const override { return FramePlace::Platform; }

  // Opens the window and the GL context and attaches the renderer; false (logged) when
  // there is no display or no usable GL.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const;

  void BeginFrame() override;
  void Render() override;
  void Dump(nlohmann::json& root) override;

  // Saves the next finished frame as a PNG; `done(ok)` is called after it is written.
  void RequestScreenshot(const std::string& path, std::function<void(bool ok)> done = {});
  // The window was closed (by the user or the system).
  bool closeRequested() const;
  void ToggleFullscreen();

  // Drawn between ImGui::NewFrame and ImGui::Render every frame (the interface).
  std::function<void()> drawInterface;

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
