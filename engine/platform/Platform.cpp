/*
 * Opens an SDL window with an OpenGL context and ImGui, passes SDL's events on to Input and
 * Gamepad, and draws the interface and presents each frame. BeginFrame and Render return at once
 * until Open has made a window. BeginFrame empties the event queue through ImGui and then
 * Impl::Handle, and applies the cursor state last. Size changes go through UpdateSize, which sets
 * Screen and the render module's viewport, and touch and mouse positions are converted with those
 * same values. Close takes down what Open built and also serves its failure paths and the
 * destructor.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/PngFile.h"
#include "engine/ui/InterfaceFont.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

constexpr const char* kFontPath = ui::kInterfaceFontPath;
// Large, so that text scaled up on big screens stays crisp.
constexpr float kFontPixels = 48.0f;

// Scancodes name physical keys, so the keyboard layout does not matter. Letters and 1 to 9 map by
// offset, which needs KeyCode to list them in the same unbroken order: scancode C is A + 2 on both
// sides. SDL puts 0 after 9, so it has its own case.
KeyCode FromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  switch (s) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}

KeyCode FromMouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}

// SDL's controller buttons and axes are in the same order as ours.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DPadRight));
// Handle casts SDL's button and axis numbers straight to these enums, so a shifted entry would
// send input to the wrong control.
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));

}  // namespace

struct Platform::Impl {
  // Null means closed; the public methods test this to know whether there is anything to work on.
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  bool imgui = false;
  bool closeRequested = false;
  bool fullscreen = false;
  int msaa = 0;  // samples per pixel granted (0: none)
  // The mode last asked of SDL, kept so that SyncCursor acts only on a change.
  bool relative = false;
  bool cursorShown = true;
  float pixelScale = 1.0f;  // drawable pixels per window unit (high-DPI)
  std::vector<SDL_GameController*> pads;
  // Not empty while a screenshot is waiting for the next Render.
  std::string screenshotPath;
  std::function<void(bool)> screenshotDone;
  int frames = 0;

  void UpdateSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    SDL_GetWindowSize(window, &ww, &wh);
    // At least 1, so that code dividing by the screen size never meets zero.
    Screen::width = std::max(w, 1);
    Screen::height = std::max(h, 1);
    // A drawable 2560 wide in a window of 1280 units gives 2; a window of zero width falls back to
    // 1.
    pixelScale = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    float ddpi = 0;
    // When the display gives no usable figure, Screen::dpi keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::dpi = ddpi;
    if (Engine::current)
      if (auto* r = Engine::current->GetModule<RenderModule>()) r->SetViewport(Screen::width, Screen::height);
  }
  // From window units with y down to pixels with y up: at scale 2 on a screen 1440 high, (100,
  // 200) becomes (200, 1040).
  Vector2 ToScreen(float x, float y) const {
    return Vector2(x * pixelScale, static_cast<float>(Screen::height) - y * pixelScale);
  }
  void Handle(const SDL_Event& e, Platform& self) {
    switch (e.type) {
      case SDL_QUIT: closeRequested = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key is fed as one press and one release.
        if (e.key.repeat) break;
        const KeyCode k = FromScancode(e.key.keysym.scancode);
        // F11 switches the window and is still fed to Input like other keys.
        if (k == KeyCode::F11 && e.type == SDL_KEYDOWN) self.ToggleFullscreen();
        Input::FeedKey(k, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger: reported as a touch
        // Pixels moved, y up positive.
        Input::FeedMouseMotion(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
        // While the mouse is relative only motion counts; the position stays at the centre where
        // SyncCursor put it.
        if (!relative) Input::FeedMousePosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The position goes in before the button, so a press is met at the place where it
        // happened.
        if (!relative) Input::FeedMousePosition(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        Input::FeedKey(FromMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        // SDL gives fingers as fractions of the window with y down: (0.25, 0.25) on 800 by 600
        // becomes (200, 450).
        const Vector2 p(e.tfinger.x * static_cast<float>(Screen::width), (1.0f - e.tfinger.y) * static_cast<float>(Screen::height));
        Input::FeedTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here cdevice.which is a device index, while in the removal event it is an instance id,
        // which is why removal searches the open pads by id.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          pads.push_back(c);
          Log::Info(std::string("input: controller connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (size_t i = 0; i < pads.size(); ++i)
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i])) == e.cdevice.which) {
            SDL_GameControllerClose(pads[i]);
            pads.erase(pads.begin() + static_cast<long>(i));
            // Buttons and axes are fed without saying which pad they came from, so the shared
            // state is released whichever one leaves.
            Gamepad::Release();
            break;
          }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.button < static_cast<int>(GamepadButton::Count))
          Gamepad::FeedButton(static_cast<GamepadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis >= static_cast<int>(GamepadAxis::Count)) break;
        const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;  // SDL's sticks are y down
        // SDL's axes run from -32768 to 32767, so the lowest value divides to slightly below -1
        // and needs the clamp.
        Gamepad::FeedAxis(axis, std::clamp(v, -1.0f, 1.0f));
        break;
      }
      default: break;
    }
  }
  void SyncCursor() {
    const bool wantRelative = Cursor::lockState == CursorLockMode::Locked;
    if (wantRelative != relative) {
      if (SDL_SetRelativeMouseMode(wantRelative ? SDL_TRUE : SDL_FALSE) != 0 && wantRelative)
        Log::Warning(std::string("input: relative mouse mode unavailable: ") + SDL_GetError());
      // Recorded even if SDL refused, so the warning appears once per change and not every frame.
      relative = wantRelative;
      if (relative) Input::FeedMousePosition(Vector2(Screen::width, Screen::height) * 0.5f);
    }
    // A locked cursor is hidden whatever Cursor::visible says.
    const bool wantShown = Cursor::visible && !relative;
    if (wantShown != cursorShown) {
      SDL_ShowCursor(wantShown ? SDL_ENABLE : SDL_DISABLE);
      cursorShown = wantShown;
    }
    SDL_SetWindowGrab(window, Cursor::lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  }
  // Reads the back buffer, so it must run after drawing and before the swap, which leaves that
  // buffer's contents undefined.
  bool SaveScreenshot() {
    const int w = Screen::width, h = Screen::height;
    // Widened before multiplying, so the byte count is not worked out in int: 1920 by 1080 needs
    // 8,294,400.
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows start at the bottom; PNG rows at the top. The picture is opaque.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // With three rows, picture row 0 comes from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < h; ++y)
      std::copy_n(px.data() + static_cast<size_t>(h - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::string why;
    if (!WritePngFile(screenshotPath, w, h, flipped, &why)) {
      Log::Error("screenshot: cannot write " + screenshotPath + ": " + why);
      return false;
    }
    Log::Info("screenshot: saved " + screenshotPath);
    return true;
  }
};

// Constructor and destructor are defined here because unique_ptr needs the complete Impl to
// destroy it.
Platform::Platform() : _impl(std::make_unique<Impl>()) {}
Platform::~Platform() { Close(); }

// Opening an open window changes nothing and returns true, even if the options differ.
bool Platform::Open(const WindowOptions& o) {
  Impl& d = *_impl;
  if (d.window) return true;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: SDL cannot start: ") + SDL_GetError());
    return false;
  }
  // Keeps the mouse from also arriving as a finger; Handle drops the opposite case, fingers
  // arriving as a mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // GL attributes only affect windows and contexts made after them. The versions chosen here, ES
  // 3.0 or core 3.3, must suit the shader version given to ImGui below.
  if (o.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outline's silhouette
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Multisampled edges when the system grants them; otherwise the same window without.
  auto create = [&](int samples) {
    // Sample counts are part of the window's pixel format, so trying another count means making a
    // new window.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
    d.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (d.window) d.gl = SDL_GL_CreateContext(d.window);
    // A window without a context counts as a failure and is destroyed, leaving both pointers null
    // for the next try.
    if (d.window && !d.gl) {
      SDL_DestroyWindow(d.window);
      d.window = nullptr;
    }
    return d.window != nullptr;
  };
  d.msaa = 0;
  if (o.msaa > 1 && !create(o.msaa))
    Log::Info(std::string("window: ") + std::to_string(o.msaa) + "x multisampling refused (" + SDL_GetError() +
              "), drawing without it");
  // Reached without a window when multisampling was refused or never asked for.
  if (!d.window && !create(0)) {
    Log::Error(std::string("window: cannot open: ") + SDL_GetError());
    Close();
    return false;
  }
  d.fullscreen = o.fullscreen;
  if (!d.gl) {
    Log::Error(std::string("window: no OpenGL context: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(d.window, d.gl);
  int buffers = 0, samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  // What was really granted, which may differ from the request.
  d.msaa = buffers > 0 ? samples : 0;
  // Vsync cannot be set everywhere (virtual servers); drawing still works without it.
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) Log::Info("window: vsync not available");
  Log::Info(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  if (std::filesystem::exists(kFontPath)) io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
  else Log::Warning(std::string("window: font not found: ") + kFontPath + " (using ImGui's own)");
  ImGui_ImplSDL2_InitForOpenGL(d.window, d.gl);
  ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
  d.imgui = true;

  d.UpdateSize();
  // The renderer starts last, since it needs the current context. UpdateSize has already sent it
  // the viewport once, before it was attached, so the size is given again afterwards.
  if (auto* r = Engine::current ? Engine::current->GetModule<RenderModule>() : nullptr) {
    if (!r->AttachGpu()) {
      Log::Error("window: the renderer cannot start on this OpenGL");
      Close();
      return false;
    }
    r->SetViewport(Screen::width, Screen::height);
  }
  return true;
}

// The order matters: the renderer and ImGui's backends free their GL objects while the context
// still exists, and the context goes before its window. Flags, pointers and the pad list are
// cleared, so a second call finds nothing left to free.
void Platform::Close() {
  Impl& d = *_impl;
  if (Engine::current)
    if (auto* r = Engine::current->GetModule<RenderModule>()) r->DetachGpu();
  if (d.imgui) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    d.imgui = false;
  }
  for (SDL_GameController* c : d.pads) SDL_GameControllerClose(c);
  d.pads.clear();
  if (d.gl) SDL_GL_DeleteContext(d.gl);
  if (d.window) SDL_DestroyWindow(d.window);
  if (d.gl || d.window) SDL_Quit();
  d.gl = nullptr;
  d.window = nullptr;
}

bool Platform::isOpen() const { return _impl->window != nullptr; }
bool Platform::closeRequested() const { return _impl->closeRequested; }

void Platform::ToggleFullscreen() {
  Impl& d = *_impl;
  if (!d.window) return;
  d.fullscreen = !d.fullscreen;
  SDL_SetWindowFullscreen(d.window, d.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Called directly so that Screen is up to date on return, without waiting for SDL's resize
  // event.
  d.UpdateSize();
}

void Platform::BeginFrame() {
  Impl& d = *_impl;
  if (!d.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // ImGui sees each event first but does not consume it: Handle receives the same event either
    // way.
    if (d.imgui) ImGui_ImplSDL2_ProcessEvent(&e);
    d.Handle(e, *this);
  }
  // After the events, so that a centred position is not overwritten by mouse motion still in the
  // queue.
  d.SyncCursor();
}

void Platform::Render() {
  Impl& d = *_impl;
  if (!d.window) return;
  // Both backends must start their frame before ImGui::NewFrame, which uses the size, time and
  // input they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (drawInterface) drawInterface();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (!d.screenshotPath.empty()) {
    const bool ok = d.SaveScreenshot();
    // Cleared before the callback runs, so the callback may request another screenshot, which the
    // next Render then takes.
    d.screenshotPath.clear();
    if (auto done = std::move(d.screenshotDone)) done(ok);
  }
  SDL_GL_SwapWindow(d.window);
  d.frames++;
}

// Only notes the request; Render does the work. There is room for one, so a second request before
// the next Render replaces the path and callback of the first.
void Platform::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
  _impl->screenshotPath = path;
  _impl->screenshotDone = std::move(done);
}

void Platform::Dump(nlohmann::json& root) {
  root["platform"] = {{"window", isOpen()}, {"width", Screen::width}, {"height", Screen::height},
                      {"fullscreen", _impl->fullscreen}, {"controllers", _impl->pads.size()},
                      {"framesDrawn", _impl->frames}, {"msaa", _impl->msaa}};
}

}  // namespace engine
