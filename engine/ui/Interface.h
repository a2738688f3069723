#pragma once
// The interface as a whole: drawing, hit-testing and finding controls by name.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Control.h"

namespace engine::ui {

// Turns a sprite's texture into what ImGui draws with (a GL texture name as its texture
// id), uploading it when needed; 0 when it cannot. The render module sets it while it has a
// GPU; with none set, textured sprites draw as their colour alone.
using TextureResolver = std::function<uint64_t(const TexturePtr&)>;
void SetTextureResolver(TextureResolver resolver);

// Draws every visible control and world label into ImGui's background draw list (over the
// 3D frame, under any ImGui window). Call between ImGui::NewFrame() and ImGui::Render()
// with a font loaded (the default font is used at every size). Does nothing without an
// ImGui context.
void DrawInterface();

// Every visible control in drawing order (canvases by sorting order, then tree order).
std::vector<Control*> VisibleControls();
// The topmost visible raycast target under a screen point (pixels, bottom-left), or null.
Control* Raycast(const Vector2& screenPosition);
// The first visible control with this GameObject name (of type T), or null.
Control* FindControl(std::string_view name);
template <class T>
T* FindControl(std::string_view name) {
  for (Control* c : VisibleControls())
    if (c->gameObject()->name == name)
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}
// Presses the visible button or toggle with this name (underscores also match spaces, so
// script words can name "Play Again"). False when there is none or it is not interactable.
bool ClickControl(std::string_view name);

}  // namespace engine::ui
