/*
 * Computes where a control lies by finding its canvas, then composing frames from that canvas down
 * to the control. Nothing is cached: each query walks the tree again, so changed anchors or scales
 * show up in the next call. LayoutIn is the single placement rule, shared with the tree walk that
 * draws and hit-tests.
 */
#include "engine/ui/Control.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
using Frame = Control::Frame;

// Keeps overwriting the result on the way up, so the topmost enabled canvas wins over nested ones.
Canvas* OutermostCanvas(const GameObject* g) {
  Canvas* found = nullptr;
  for (const Transform* t = g->transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

}  // namespace

Control::Frame Control::LayoutIn(const Frame& parent, const Control* c, const Vector2& localScale) {
  const Vector2 aMin = c ? c->anchorMin : Vector2(0.0f);
  const Vector2 aMax = c ? c->anchorMax : Vector2(1.0f);
  const Vector2 pivot = c ? c->pivot : Vector2(0.5f);
  const Vector2 pos = c ? c->anchoredPosition : Vector2(0.0f);
  const Vector2 delta = c ? c->sizeDelta : Vector2(0.0f);
  const Vector2 boxMin = parent.size * aMin;
  const Vector2 boxSize = parent.size * (aMax - aMin);
  Frame f;
  f.size = boxSize + delta;
  const Vector2 pivotPoint = boxMin + boxSize * pivot + pos;
  // Subtracting the scaled pivot offset keeps the pivot point fixed under scaling. A centred 240 x
  // 90 box in a 1920 x 1080 parent starts at (840, 495); at localScale 2 it starts at (720, 450),
  // still centred on (960, 540).
  f.origin = parent.origin + parent.scale * (pivotPoint - localScale * f.size * pivot);
  f.scale = parent.scale * localScale;
  return f;
}

namespace {

// Recurses up to the root and lays out on the way back. The root must be an ancestor of the object
// or the object itself, otherwise the walk runs past the top of the tree.
Frame FrameOf(const GameObject* g, const Canvas* root) {
  if (g == root->gameObject()) return Frame{Vector2(0.0f), root->size(), Vector2(1.0f)};
  const Transform* parent = g->transform()->parent();
  const Frame pf = FrameOf(parent->gameObject(), root);
  const Vector3 s = g->transform()->localScale();
  return Control::LayoutIn(pf, g->GetComponent<Control>(), Vector2(s.x, s.y));
}
}  // namespace

void Control::SetRect(const Vector2& anchor, const Vector2& position, const Vector2& size, const Vector2& pivotPoint) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  pivot = pivotPoint;
}

void Control::Stretch(const Vector4& insets) {
  anchorMin = Vector2(0.0f);
  anchorMax = Vector2(1.0f);
  pivot = Vector2(0.5f);
  // left, bottom, right, top
  sizeDelta = Vector2(-(insets.x + insets.z), -(insets.y + insets.w));
  // Uneven insets shift the centre by half their difference. Insets (10, 20, 30, 40) in a 200 x
  // 200 parent give a 160 x 140 box at (10, 20).
  anchoredPosition = Vector2((insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f);
}

Canvas* Control::canvas() const { return OutermostCanvas(gameObject()); }

Rect Control::canvasRect() const {
  const Canvas* root = canvas();
  if (!root) return Rect{};
  const Frame f = FrameOf(gameObject(), root);
  return Rect{f.origin, f.size * f.scale};
}

Rect Control::screenRect() const {
  const Canvas* root = canvas();
  if (!root) return Rect{};
  const Rect r = canvasRect();
  const float k = root->scaleFactor();
  return Rect{r.min * k, r.size * k};
}

Vector2 Control::lossyScale2D() const {
  const Canvas* root = canvas();
  if (!root) return Vector2(1.0f);
  return FrameOf(gameObject(), root).scale;
}

bool Control::visible() const {
  if (!isActiveAndEnabled()) return false;
  const Canvas* root = canvas();
  // The canvas search tests only the enabled flag, so activity of the root is checked here.
  return root && root->isActiveAndEnabled();
}

}  // namespace engine::ui
