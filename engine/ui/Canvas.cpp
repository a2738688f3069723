/*
 * Keeps a shared list of enabled canvases and derives the scale between canvas units and pixels
 * from the current screen size. OnEnable and OnDisable maintain the list, and Roots filters and
 * sorts a copy of it for drawing and hit-testing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

float Canvas::scaleFactor() const {
  const float w = static_cast<float>(std::max(Screen::width, 1));
  const float h = static_cast<float>(std::max(Screen::height, 1));
  const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920.0f;
  const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms makes opposite ratios cancel: at match 0.5, twice the width and half the
  // height give a scale of 1. The floor of 1 on the screen size keeps the logarithm finite.
  const float logScale = std::log(w / rw) * (1.0f - m) + std::log(h / rh) * m;
  return std::exp(logScale);
}

Vector2 Canvas::size() const {
  return Vector2(static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1))) / scaleFactor();
}

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled()) {
    bool nested = false;
    for (const Transform* t = c->transform()->parent(); t && !nested; t = t->parent())
      if (auto* o = t->gameObject()->GetComponent<Canvas>(); o && o->enabled()) nested = true;
    if (!nested) out.push_back(c);
  }
  // The stable sort keeps enabling order among equal sorting orders.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::OnEnable() { Enabled().push_back(this); }

void Canvas::OnDisable() {
  auto& l = Enabled();
  // The list holds raw pointers, so a canvas must leave it before it is destroyed.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace engine::ui
