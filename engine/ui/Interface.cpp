/*
 * Flattens the control tree of each active canvas into one list of on-screen rectangles in drawing
 * order; painting, hit-testing and lookup by name all work from that list. It is laid out afresh
 * on each call, so a result reflects the tree at that moment and nothing is cached between calls.
 * Painting runs through the list forwards and hit-testing backwards, which is why the order of the
 * walk matters to both. Rectangles stay in bottom-left screen pixels until the painter flips and
 * scales them for ImGui. The one piece of lasting state is the texture resolver; without a usable
 * texture, sprites fall back to plain coloured boxes.
 */
#include "engine/ui/Interface.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"

namespace engine::ui {
namespace {

// A function-local static is built on first use, so the resolver can be set from any point in
// start-up. It starts out empty.
TextureResolver& Resolver() {
  static TextureResolver r;
  return r;
}
// The resolver is tested before the call because calling an empty std::function throws. A result
// of 0 tells the drawing code to use a coloured box instead.
uint64_t Handle(const SpriteRef& s) {
  if (!s || !s->texture || !Resolver()) return 0;
  return Resolver()(s->texture);
}

// A visible control with its rectangle on screen and its canvas units-to-pixels factor.
struct Placed {
  // Borrowed from its GameObject, so a Placed must not outlive a change to the tree.
  Control* control;
  Rect screen;
  float unitsToPx;
};

// Lays out and collects one tree in drawing order; `frame` is this object's frame.
void Walk(GameObject* g, const Control::Frame& frame, float k, std::vector<Placed>& out) {
  if (!g->activeInHierarchy()) return;
  const Rect r = frame.rect();
  // An object may carry several controls, and each is listed with the same rectangle. A disabled
  // control is left out, but the walk still goes on to its children. With k = 2, a frame at (10,
  // 20) sized 100 x 50 at scale 1 becomes (20, 40) sized 200 x 100 in pixels.
  for (auto& c : g->components())
    if (auto* ctl = dynamic_cast<Control*>(c.get()); ctl && ctl->isActiveAndEnabled())
      out.push_back({ctl, Rect{r.min * k, r.size * k}, k * frame.scale.y});
  // Children are visited after their parent has been added, and siblings in order, so later
  // entries lie on top. Raycast depends on this.
  for (Transform* child : g->transform()->children()) {
    GameObject* cg = child->gameObject();
    if (!cg->activeInHierarchy()) continue;
    const Vector3 s = child->localScale();
    Walk(cg, Control::LayoutIn(frame, cg->GetComponent<Control>(), Vector2(s.x, s.y)), k, out);
  }
}

// Each canvas starts from a frame at the origin in its own units with scale 1; its scaleFactor is
// applied only when a rectangle is stored.
std::vector<Placed> PlaceAll() {
  std::vector<Placed> out;
  for (Canvas* c : Canvas::Roots())
    if (c->isActiveAndEnabled()) Walk(c->gameObject(), Control::Frame{Vector2(0.0f), c->size(), Vector2(1.0f)}, c->scaleFactor(), out);
  return out;
}

// ---------------------------------------------------------------- drawing helpers
// Screen pixels (bottom-left origin) to ImGui's display coordinates (top-left origin,
// possibly logical points on a high-DPI screen).
struct Painter {
  ImDrawList* list;
  ImFont* font;
  // ImGui display units per screen pixel: a 1920 pixel wide screen shown as 960 logical points
  // gives sx = 0.5.
  float sx, sy;

  // Flips y as well as scaling it: with a screen height of 1080 and sy = 0.5, y = 1080 maps to 0
  // and y = 0 maps to 540.
  ImVec2 P(const Vector2& px) const { return ImVec2(px.x * sx, (static_cast<float>(Screen::height) - px.y) * sy); }
  // Top-left and bottom-right corners of a screen rectangle.
  ImVec2 TL(const Rect& r) const { return P(Vector2(r.min.x, r.max().y)); }
  ImVec2 BR(const Rect& r) const { return P(Vector2(r.max().x, r.min.y)); }
  static ImU32 Col(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a)));
  }

  void Box(const Rect& r, const Color& c, float roundingPx) const {
    if (c.a <= 0.0f || r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    // The radius is capped at half the shorter side, so an oversized one gives a pill shape: at
    // scale 1, a 200 x 40 box with radius 50 is drawn with 20.
    const float round = std::min(roundingPx * sy, 0.5f * std::min(r.size.x * sx, r.size.y * sy));
    list->AddRectFilled(TL(r), BR(r), Col(c), std::max(round, 0.0f));
  }

  // A textured region: uv given bottom-left (uvMin) to top-right (uvMax).
  void Textured(const Rect& r, uint64_t texture, const Vector2& uvMin, const Vector2& uvMax, const Color& c) const {
    if (r.size.x <= 0.0f || r.size.y <= 0.0f || c.a <= 0.0f) return;
    // ImGui wants the uv of the top-left and bottom-right corners, so the two v values swap places
    // here.
    list->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)), TL(r), BR(r),
                   ImVec2(uvMin.x, uvMax.y), ImVec2(uvMax.x, uvMin.y), Col(c));
  }

  // The rounding applies only to the box fallback; a textured sprite keeps the corners of its
  // picture.
  void SpriteRect(const Rect& r, const SpriteRef& s, const Color& c, float roundingPx) const {
    const Color tint = s ? c * s->tint : c;
    if (const uint64_t tex = Handle(s)) Textured(r, tex, s->uvMin, s->uvMax, tint);
    else Box(r, tint, roundingPx);
  }

  void Text(const Rect& r, const std::string& text, const Color& color, float sizeUnits, float unitsToPx,
            TextAnchor alignment, bool shadow) const {
    if (!font || text.empty() || color.a <= 0.0f) return;
    const std::vector<std::string> lines = Label::SplitLines(text);
    // Size in ImGui's display units; text smaller than one unit is skipped.
    const float size = sizeUnits * unitsToPx * sy;
    if (size < 1.0f) return;
    // Relies on TextAnchor listing its nine values row by row from the upper left. LowerCenter is
    // 7, giving column 1 and row 2; reordering the enum would misplace text.
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    const ImVec2 tl = TL(r), br = BR(r);
    const float blockH = size * static_cast<float>(lines.size());
    // The lines are placed as one block, one font size per line. For a middle row between 100 and
    // 200 with two lines of size 20, y starts at 0.5 * (300 - 40) = 130.
    float y = row == 0 ? tl.y : row == 1 ? 0.5f * (tl.y + br.y - blockH) : br.y - blockH;
    const float shadowOffset = std::max(1.0f, size / 24.0f);
    for (const std::string& line : lines) {
      const char* b = line.c_str();
      const char* e = b + line.size();
      // Each line is measured by itself so that it is centred or right-aligned on its own width.
      const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
      const float x = col == 0 ? tl.x : col == 1 ? 0.5f * (tl.x + br.x - w) : br.x - w;
      // Drawn before the text so the text covers it, with 60% of the text's alpha so both fade
      // together.
      if (shadow)
        list->AddText(font, size, ImVec2(x + shadowOffset, y + shadowOffset), Col(Color(0, 0, 0, color.a * 0.6f)), b, e);
      list->AddText(font, size, ImVec2(x, y), Col(color), b, e);
      y += size;
    }
  }

  void Sliced(const Rect& r, const Image& img, float unitsToPx) const {
    const SpriteRef& s = img.sprite;
    const Vector4 bu = img.slicedBorder() * unitsToPx;  // pixels on screen
    const Color tint = s ? img.color * s->tint : img.color;
    const uint64_t tex = Handle(s);
    // With no texture there is nothing to slice, so the widest border becomes the corner radius.
    if (!tex) {
      Box(r, tint, std::max(std::max(bu.x, bu.y), std::max(bu.z, bu.w)));
      return;
    }
    // Nine patches: columns at left border, middle, right border (same for rows).
    const float xs[4] = {r.min.x, r.min.x + bu.x, r.max().x - bu.z, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + bu.y, r.max().y - bu.w, r.max().y};
    const Vector2 uvSpan = s->uvMax - s->uvMin;
    // Keeps the divisions below from dividing by zero. For a 64 pixel wide sprite with uv 0..1 and
    // side borders of 16, the u cuts are 0, 0.25, 0.75 and 1.
    const Vector2 sz = glm::max(s->size, Vector2(1.0f));
    const float us[4] = {s->uvMin.x, s->uvMin.x + uvSpan.x * s->border.x / sz.x, s->uvMax.x - uvSpan.x * s->border.z / sz.x, s->uvMax.x};
    const float vs[4] = {s->uvMin.y, s->uvMin.y + uvSpan.y * s->border.y / sz.y, s->uvMax.y - uvSpan.y * s->border.w / sz.y, s->uvMax.y};
    // A border of zero needs no special case, since Textured drops patches without area.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        Textured(Rect{Vector2(xs[i], ys[j]), Vector2(xs[i + 1] - xs[i], ys[j + 1] - ys[j])}, tex,
                 Vector2(us[i], vs[j]), Vector2(us[i + 1], vs[j + 1]), tint);
  }

  void Filled(const Rect& r, const Image& img) const {
    const SpriteRef& s = img.sprite;
    const float f = Mathf::Clamp01(img.fillAmount);
    if (f <= 0.0f) return;
    const Color tint = s ? img.color * s->tint : img.color;
    const Vector2 uv0 = s ? s->uvMin : Vector2(0.0f), uv1 = s ? s->uvMax : Vector2(1.0f);
    const uint64_t tex = Handle(s);
    if (img.fillMethod == Image::FillMethod::Radial360) {
      // A pie from twelve o'clock, clockwise, reaching out to the rectangle's edges (the
      // fan's outer points lie on the border, so the corners fill too); a textured one maps
      // each point to the sprite's region as a simple image would.
      const ImVec2 c = P(r.center()), tl = TL(r), br = BR(r);
      const float hw = 0.5f * r.size.x * sx, hh = 0.5f * r.size.y * sy;
      // Finds where a ray from the centre leaves the rectangle, taking the nearer of the vertical
      // and horizontal sides. With hw = 50 and hh = 30 at 45 degrees the distances are 70.7 and
      // 42.4, so the point is (30, 30) from the centre. The 1e-6 tests avoid dividing by almost
      // zero.
      auto edge = [&](float a) {
        const float cs = std::cos(a), sn = std::sin(a);
        const float t = std::min(std::abs(cs) > 1e-6f ? hw / std::abs(cs) : FLT_MAX, std::abs(sn) > 1e-6f ? hh / std::abs(sn) : FLT_MAX);
        return ImVec2(c.x + cs * t, c.y + sn * t);
      };
      auto uv = [&](const ImVec2& q) {
        const float fx = br.x > tl.x ? (q.x - tl.x) / (br.x - tl.x) : 0.0f;
        const float fy = br.y > tl.y ? (q.y - tl.y) / (br.y - tl.y) : 0.0f;
        return ImVec2(uv0.x + (uv1.x - uv0.x) * fx, uv1.y - (uv1.y - uv0.y) * fy);
      };
      const int segments = std::max(4, static_cast<int>(96 * f));
      // In ImGui's y-down coordinates -PI/2 points up and growing angles run clockwise, so a fill
      // of 0.25 ends at three o'clock.
      const float start = -0.5f * Mathf::PI, span = 2.0f * Mathf::PI * f;
      const ImU32 col = Col(tint);
      if (tex) {
        // The texture is pushed before reserving, because the reserved indices are counted in the
        // current draw command. The reservation must match the three PrimVtx calls per segment
        // exactly.
        list->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(tex)));
        list->PrimReserve(segments * 3, segments * 3);
      }
      // The fan's thin triangles would each get an anti-aliased fringe (seams inside the pie).
      const ImDrawListFlags flags = list->Flags;
      list->Flags &= ~ImDrawListFlags_AntiAliasedFill;
      for (int i = 0; i < segments; ++i) {
        const ImVec2 a = edge(start + span * static_cast<float>(i) / static_cast<float>(segments));
        const ImVec2 b = edge(start + span * static_cast<float>(i + 1) / static_cast<float>(segments));
        if (tex) {
          list->PrimVtx(c, uv(c), col);
          list->PrimVtx(a, uv(a), col);
          list->PrimVtx(b, uv(b), col);
        } else {
          list->AddTriangleFilled(c, a, b, col);
        }
      }
      // The draw list is shared with everything painted later, so its flags must be put back.
      list->Flags = flags;
      if (tex) list->PopTextureID();
      return;
    }
    Rect part = r;
    Vector2 pu0 = uv0, pu1 = uv1;
    // The uv range is cut by the same fraction as the rectangle, so the picture is cropped and not
    // squeezed. Filling a quarter of a 200 pixel width from the right leaves the last 50 pixels,
    // with u from 0.75 to 1 for a full-range sprite.
    if (img.fillMethod == Image::FillMethod::Horizontal) {
      part.size.x = r.size.x * f;
      if (img.fillOrigin == 1) { part.min.x = r.max().x - part.size.x; pu0.x = uv1.x - (uv1.x - uv0.x) * f; }
      else pu1.x = uv0.x + (uv1.x - uv0.x) * f;
    } else {
      part.size.y = r.size.y * f;
      if (img.fillOrigin == 1) { part.min.y = r.max().y - part.size.y; pu0.y = uv1.y - (uv1.y - uv0.y) * f; }
      else pu1.y = uv0.y + (uv1.y - uv0.y) * f;
    }
    if (tex) Textured(part, tex, pu0, pu1, tint);
    else Box(part, tint, 0.0f);
  }

  void Circle(const Vector2& centerPx, float radiusPx, const Color& c) const {
    if (c.a > 0.0f && radiusPx > 0.0f) list->AddCircleFilled(P(centerPx), radiusPx * sy, Col(c), 40);
  }
};

// Pressing darkens the colour and leaves alpha alone; being non-interactable lowers only alpha.
// Both can apply at once.
Color Dimmed(Color c, bool interactable, bool pressed) {
  if (pressed) c = Color(Vector3(c) * 0.75f, c.a);
  if (!interactable) c.a *= 0.45f;
  return c;
}

// The first matching cast decides, so a class derived from one of these kinds is drawn as that
// kind. A new kind needs its own branch to appear.
void DrawControl(const Painter& p, const Placed& placed) {
  const Control* c = placed.control;
  const Rect& r = placed.screen;
  const float unitsToPx = placed.unitsToPx;
  if (auto* l = dynamic_cast<const Label*>(c)) {
    p.Text(r, l->text, l->color, l->fontSize, unitsToPx, l->alignment, l->shadow);
  } else if (auto* img = dynamic_cast<const Image*>(c)) {
    switch (img->type) {
      case Image::Type::Simple: p.SpriteRect(r, img->sprite, img->color, 0.0f); break;
      case Image::Type::Sliced: p.Sliced(r, *img, unitsToPx); break;
      case Image::Type::Filled: p.Filled(r, *img); break;
    }
  } else if (auto* b = dynamic_cast<const Button*>(c)) {
    p.SpriteRect(r, b->image, Dimmed(b->color, b->interactable, b->pressed()), b->cornerRadius * unitsToPx);
  } else if (auto* pn = dynamic_cast<const Panel*>(c)) {
    p.Box(r, pn->color, pn->cornerRadius * unitsToPx);
  } else if (auto* s = dynamic_cast<const Slider*>(c)) {
    // Proportions follow the height: at 40 pixels the track is 16 tall, starting 12 up, and the
    // handle's radius is 20. The handle's centre travels the full width, so at either end half of
    // it reaches past the rectangle.
    const float h = r.size.y;
    const Rect track{Vector2(r.min.x, r.min.y + h * 0.3f), Vector2(r.size.x, h * 0.4f)};
    const float t = Mathf::Clamp01(s->normalizedValue());
    p.Box(track, Dimmed(s->backgroundColor, s->interactable, false), h * 0.2f);
    p.Box(Rect{track.min, Vector2(track.size.x * t, track.size.y)}, Dimmed(s->fillColor, s->interactable, false), h * 0.2f);
    p.Circle(Vector2(r.min.x + r.size.x * t, r.center().y), h * 0.5f, Dimmed(s->handleColor, s->interactable, false));
  } else if (auto* tg = dynamic_cast<const Toggle*>(c)) {
    const float side = std::min(r.size.x, r.size.y);
    const Rect box{Vector2(r.min.x, r.center().y - side * 0.5f), Vector2(side)};
    p.Box(box, Dimmed(tg->boxColor, tg->interactable, false), side * 0.15f);
    // The check mark is centred, because the insets and its side add up to the box: 0.22 + 0.56 +
    // 0.22 = 1.
    if (tg->isOn())
      p.Box(Rect{box.min + Vector2(side * 0.22f), Vector2(side * 0.56f)}, Dimmed(tg->checkColor, tg->interactable, false), side * 0.1f);
  } else if (auto* j = dynamic_cast<const Joystick*>(c)) {
    const float radius = 0.5f * std::min(r.size.x, r.size.y);
    p.Circle(r.center(), radius, j->backgroundColor);
    // At full deflection with handleRange 1 the handle's centre sits on the rim of the background
    // circle.
    p.Circle(r.center() + j->Direction() * radius * j->handleRange, radius * 0.42f, j->handleColor);
  }
  // TouchPanel and plain controls draw nothing.
}

void DrawWorldLabel(const Painter& p, const WorldLabel& w, float unitsToPx) {
  const auto s = w.ScreenPoint();
  if (!s) return;
  const float opacity = w.Opacity(s->z);
  if (opacity <= 0.0f) return;
  const Color ink(w.color.r, w.color.g, w.color.b, w.color.a * opacity);
  const Vector2 at(s->x, s->y);
  const float h = w.fontSize * unitsToPx * static_cast<float>(Label::SplitLines(w.text).size());
  // The width serves only to centre the text on the point: at x = 500 it spans -500 to 1500. The
  // height equals the text block, so the text stands on the point and grows upwards.
  const Rect textRect{at - Vector2(1000.0f, 0.0f), Vector2(2000.0f, h)};
  p.Text(textRect, w.text, ink, w.fontSize, unitsToPx, TextAnchor::LowerCenter, true);
  // A negative barFill means no bar; 0 still draws the empty background.
  if (w.barFill >= 0.0f) {
    const Vector2 barSize(w.fontSize * unitsToPx * 3.0f, w.fontSize * unitsToPx * 0.25f);
    // The bar hangs below the point with a gap of half its height: a 72 x 6 bar spans from 9 to 3
    // pixels beneath it.
    const Rect bar{at - Vector2(barSize.x * 0.5f, barSize.y * 1.5f), barSize};
    p.Box(bar, Color(0, 0, 0, 0.55f * ink.a), 0.0f);
    p.Box(Rect{bar.min, Vector2(bar.size.x * Mathf::Clamp01(w.barFill), bar.size.y)}, Color(w.barColor.r, w.barColor.g, w.barColor.b, w.barColor.a * opacity), 0.0f);
  }
}

}  // namespace

// Passing an empty function removes the resolver, and sprites go back to plain colour.
void SetTextureResolver(TextureResolver resolver) { Resolver() = std::move(resolver); }

std::vector<Control*> VisibleControls() {
  std::vector<Control*> out;
  for (const Placed& p : PlaceAll()) out.push_back(p.control);
  return out;
}

Control* Raycast(const Vector2& screenPosition) {
  const std::vector<Placed> all = PlaceAll();
  // Going backwards meets the topmost control first. Only the flag and the rectangle count, so a
  // fully transparent or non-interactable control still takes the hit.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->control->raycastTarget && it->screen.Contains(screenPosition)) return it->control;
  return nullptr;
}

Control* FindControl(std::string_view name) {
  // When several controls share a name, the earliest in drawing order wins.
  for (Control* c : VisibleControls())
    if (c->gameObject()->name == name) return c;
  return nullptr;
}

bool ClickControl(std::string_view name) {
  std::string spaced(name);
  // Both spellings are tried: "Play_Again" matches a control named that way or "Play Again".
  std::replace(spaced.begin(), spaced.end(), '_', ' ');
  for (Control* c : VisibleControls()) {
    const std::string& n = c->gameObject()->name;
    if (n != name && n != spaced) continue;
    // Controls of other kinds with the same name, such as a label, are passed over. The first
    // button or toggle ends the search even if its Click returns false. No hit test is made here,
    // so being covered by another control does not stop it.
    if (auto* b = dynamic_cast<Button*>(c)) return b->Click();
    if (auto* t = dynamic_cast<Toggle*>(c)) return t->Click();
  }
  return false;
}

void DrawInterface() {
  // The size check also protects the divisions by the screen size below.
  if (!ImGui::GetCurrentContext() || Screen::width <= 0 || Screen::height <= 0) return;
  const ImGuiIO& io = ImGui::GetIO();
  Painter p{ImGui::GetBackgroundDrawList(), ImGui::GetFont(), io.DisplaySize.x / static_cast<float>(Screen::width),
            io.DisplaySize.y / static_cast<float>(Screen::height)};
  const std::vector<Canvas*> roots = Canvas::Roots();
  // World labels belong to no canvas, so they borrow the first one's scale. Without any canvas,
  // 1080 pixels of height count as scale 1, and 720 gives about 0.67.
  const float labelScale = roots.empty() ? static_cast<float>(Screen::height) / 1080.0f : roots.front()->scaleFactor();
  // World labels go first so that the canvas controls cover them.
  for (const WorldLabel* w : WorldLabel::All()) DrawWorldLabel(p, *w, labelScale);
  for (const Placed& c : PlaceAll()) DrawControl(p, c);
}

}  // namespace engine::ui
