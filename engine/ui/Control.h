#pragma once
// The base of every interface control: a component on a GameObject under a `Canvas`, with
// a rectangle laid out like this (all in canvas units, see Canvas.h):
//
//   the parent's rectangle  --anchorMin/anchorMax-->  an anchor box (fractions of it)
//   size   = anchor box size + sizeDelta
//   pivot  = anchor box origin + anchor box size * pivot + anchoredPosition
//   the rectangle is placed so that `pivot` (0..1 inside it) sits on that point,
//   then scaled about it by the transform's localScale (x, y), which scales children too.
//
// With anchorMin == anchorMax (the default: the centre) a control is a fixed-size box at an
// offset from that anchor; with (0,0)-(1,1) it stretches over its parent. Coordinates are
// bottom-left origin, y up, like the input's screen positions. The transform's position
// and rotation are ignored for layout; its scale is what the adaptive layout changes.
//
// Drawing order is tree order (a later sibling draws over an earlier one, children over
// their parent); hit-testing is the reverse. Showing and hiding a control is activating or
// deactivating its GameObject (or disabling the component). A control's name is its
// GameObject's name: `click NAME` and tests find controls by it.
//
// Pointer events (routed by UiModule): a pointer going down hits the topmost control with
// `raycastTarget` under it; the event goes to the first control from there up the parents
// that handles pointers (a label on a button passes its press to the button). That control
// then gets the pointer's drags and its up; a click follows an up over the same control.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;

// An axis-aligned rectangle, bottom-left origin.
struct Rect {
  Vector2 min{0.0f};
  Vector2 size{0.0f};
  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  bool Contains(const Vector2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;                 // a touch's finger id; -1 for the mouse
  Vector2 position{0.0f};
  Vector2 delta{0.0f};               // since this pointer's previous event
  Vector2 pressPosition{0.0f};       // where it went down
  GameObject* currentRaycast = nullptr;  // topmost raycast target under the pointer now
};

class Control : public Component {
 public:
  // --- layout, in canvas units (see above) ---
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Blocks pointers and can be hit. Off by default for labels and panels.
  bool raycastTarget = true;
  // Buttons, sliders, toggles and joysticks ignore input when false (a non-interactable
  // button still blocks the pointer: a press on it reaches nothing below).
  bool interactable = true;

  // Fixed size box at an offset from one anchor point.
  void SetRect(const Vector2& anchor, const Vector2& position, const Vector2& size, const Vector2& pivotPoint = Vector2(0.5f));
  // Stretches over the parent with insets (left, bottom, right, top) in canvas units.
  void Stretch(const Vector4& insets = Vector4(0.0f));

  // The canvas this control is drawn on (the nearest Canvas up the tree), or nullptr.
  Canvas* canvas() const;
  // The laid-out rectangle in canvas units, and in screen pixels.
  Rect canvasRect() const;
  Rect screenRect() const;
  // The product of localScale (x, y) of this control and its ancestors up to the canvas.
  Vector2 lossyScale2D() const;
  // Shown: active and enabled under an active canvas.
  bool visible() const;

  // A laid-out box while walking a canvas tree: bottom-left corner in canvas units, size in
  // its own unscaled units, and the scale from those units to canvas units.
  struct Frame {
    Vector2 origin{0.0f};
    Vector2 size{0.0f};
    Vector2 scale{1.0f};
    Rect rect() const { return Rect{origin, size * scale}; }
  };
  // The frame of a child laid out by `c` (nullptr: a plain object, stretched) in `parent`.
  static Frame LayoutIn(const Frame& parent, const Control* c, const Vector2& localScale);

  // --- pointer hooks (called by UiModule) ---
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) {}
  virtual void OnPointerClick(const PointerEventData& e) {}
  // What the state dump and tests read as the control's kind and text ("" if none).
  virtual const char* Kind() const { return "Control"; }
  virtual std::string DumpText() const { return {}; }
};

// Creates a GameObject named `name` on the UI layer under `parent` with a T on it.
template <class T>
T* AddControl(std::string_view name, Transform* parent) {
  GameObject* g = GameObject::Create(name, parent);
  g->SetLayer(Layer::UI);
  return g->AddComponent<T>();
}

}  // namespace engine::ui
