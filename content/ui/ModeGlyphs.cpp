/*
 * Paints a set of named glyphs in software, from signed distance functions, and serves them as
 * sprites. Each entry of kDesigns fills shapes into a fresh Painter, which collects colour and the
 * distance to the outline, and Into then adds the rim and writes the cell to the atlas. The atlas
 * is built on the first call that needs it and kept for good; ModeGlyph only looks up a cell and
 * wraps it in a sprite. SlotFrame uses the same box function for a separate texture of its own.
 */
#include "content/ui/ModeGlyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace content {
namespace {
using engine::Color;
using engine::Vector2;

constexpr int kCell = 128;     // [px] one glyph
constexpr int kColumns = 4;
// At 128 px a cell this is 0.045 * 128 = 5.76 px.
constexpr float kRim = 0.045f;  // [cell] the dark rim around every glyph

const Color kWhite(1.0f), kDark(0.13f, 0.12f, 0.12f, 1.0f), kRimColor(0.06f, 0.05f, 0.05f, 0.9f);

// Signed distances in cell units (0..1, y up): negative inside.
using Shape = std::function<float(Vector2)>;

Shape Disc(Vector2 c, float r) {
  return [=](Vector2 p) { return glm::length(p - c) - r; };
}
Shape Segment(Vector2 a, Vector2 b, float width) {
  return [=](Vector2 p) {
    const Vector2 ab = b - a;
    // Clamping to the two ends is what rounds them off. The small minimum avoids a division by
    // zero when a equals b, which then gives a disc.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - width * 0.5f;
  };
}
// A thick arc of radius r from degrees a0 to a1 (counter-clockwise, 0 along +x), round ends.
Shape Arc(Vector2 c, float r, float width, float a0, float a1) {
  const float r0 = a0 * engine::Mathf::Deg2Rad, r1 = a1 * engine::Mathf::Deg2Rad;
  const Vector2 e0 = c + r * Vector2(std::cos(r0), std::sin(r0)), e1 = c + r * Vector2(std::cos(r1), std::sin(r1));
  return [=](Vector2 p) {
    const Vector2 d = p - c;
    // atan2 yields -180 to 180 degrees, so the loop adds full turns until the angle is at least
    // a0. For an arc from 30 to 270, a point at -100 becomes 260 and lies on it. The loop only
    // adds, so a0 must not be below -180.
    float a = std::atan2(d.y, d.x);
    while (a < r0) a += 2.0f * engine::Mathf::PI;
    if (a <= r1) return std::abs(glm::length(d) - r) - width * 0.5f;
    // In the gap the nearest part of the arc is one of its ends, which gives the round caps.
    return std::min(glm::length(p - e0), glm::length(p - e1)) - width * 0.5f;
  };
}
// A filled polygon (any winding).
Shape Polygon(std::vector<Vector2> v) {
  // Needs at least one vertex, because v[0] and v.size() - 1 are used without a check.
  return [v = std::move(v)](Vector2 p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vector2 e = v[j] - v[i], w = p - v[i];
      // The vector from the nearest point of this edge to p; its square is compared, so one root
      // at the end is enough.
      const Vector2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-8f), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // Tests whether the edge crosses the horizontal line through p on one given side of it. Each
      // crossing flips the sign, so an odd number leaves it negative, meaning inside. Rising and
      // falling edges both count, hence the free choice of winding.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
// A box of half size `h` around c, turned by `degrees`, corners rounded by `round`.
Shape Box(Vector2 c, Vector2 h, float degrees = 0.0f, float round = 0.0f) {
  // The point is turned back by the angle instead of turning the box, so the rest can work along
  // the axes.
  const float a = -degrees * engine::Mathf::Deg2Rad;
  return [=](Vector2 p) {
    const Vector2 d = p - c;
    const Vector2 l(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    // Measures against a box shrunk by `round`, which is taken off again at the end. With h =
    // (0.19, 0.17) and round 0.08, the point (0.19, 0) gives q = (0.08, -0.09) and a distance of
    // 0.08 - 0.08 = 0, right on the edge. `round` should not exceed the smaller half size.
    const Vector2 q = glm::abs(l) - (h - Vector2(round));
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
  };
}
// The tail and tip must differ, or there is no direction to normalize. A head of 0.2 is 0.2 long
// and 2 * 0.8 * 0.2 = 0.32 wide.
Shape Arrow(Vector2 tail, Vector2 tip, float width, float head) {
  const Vector2 dir = glm::normalize(tip - tail), side(-dir.y, dir.x);
  const Vector2 base = tip - dir * head;
  // Runs 0.01 into the head, so no seam shows between the two.
  Shape shaft = Segment(tail, base + dir * 0.01f, width);
  Shape point = Polygon({tip, base + side * head * 0.8f, base - side * head * 0.8f});
  return [=](Vector2 p) { return std::min(shaft(p), point(p)); };
}

// Paints shapes in order with anti-aliased edges into one cell, then puts the dark rim
// behind the union of everything painted.
class Painter {
 public:
  // The huge starting distance means no rim appears where nothing was painted.
  Painter() : _rgba(kCell * kCell, Color(0.0f)), _union(kCell * kCell, 1e9f) {}

  // Later shapes cover earlier ones. Pass false for details drawn on top of a body, which then
  // leave the rim as it is.
  void Fill(const Shape& s, const Color& c, bool partOfSilhouette = true) {
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const Vector2 p((static_cast<float>(x) + 0.5f) / kCell, (static_cast<float>(y) + 0.5f) / kCell);
        const float d = s(p);
        const size_t i = static_cast<size_t>(y * kCell + x);
        // Must come before the coverage test: the rim lies on pixels that the shape itself does
        // not cover.
        if (partOfSilhouette) _union[i] = std::min(_union[i], d);
        // Turns the distance into pixels and fades over one pixel: half covered on the edge, full
        // from half a pixel inside, nothing from half a pixel outside.
        const float cover = std::clamp(0.5f - d * kCell, 0.0f, 1.0f) * c.a;
        if (cover <= 0.0f) continue;
        Color& o = _rgba[i];  // premultiplied
        o = Color(Color(c.r, c.g, c.b, 1.0f) * cover) + o * (1.0f - cover);
      }
  }

  void Into(engine::Texture& t, int x0, int y0) const {
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        const size_t i = static_cast<size_t>(y * kCell + x);
        // The same one-pixel fade, with the edge moved outwards by kRim.
        const float rim = std::clamp(0.5f - (_union[i] - kRim) * kCell, 0.0f, 1.0f) * kRimColor.a;
        const Color under = Color(Color(kRimColor.r, kRimColor.g, kRimColor.b, 1.0f) * rim);
        const Color& g = _rgba[i];
        const Color c = g + under * (1.0f - g.a);
        // Stored straight (not premultiplied), as the interface blends.
        t.SetPixel(x0 + x, y0 + y, c.a > 1e-4f ? Color(c.r / c.a, c.g / c.a, c.b / c.a, c.a) : Color(0.0f));
      }
  }

 private:
  std::vector<Color> _rgba;
  std::vector<float> _union;
};

void Hand(Painter& p) {
  p.Fill(Box({0.5f, 0.36f}, {0.19f, 0.17f}, 0.0f, 0.08f), kWhite);
  const float xs[4] = {0.355f, 0.452f, 0.549f, 0.646f}, tops[4] = {0.74f, 0.82f, 0.8f, 0.72f};
  // The fingers start at 0.45, below the palm's top edge at 0.53, so both merge into one outline.
  for (int i = 0; i < 4; ++i) p.Fill(Segment({xs[i], 0.45f}, {xs[i], tops[i]}, 0.085f), kWhite);
  p.Fill(Segment({0.34f, 0.36f}, {0.19f, 0.55f}, 0.09f), kWhite);
  for (int i = 0; i < 3; ++i)  // the gaps between the fingers
    p.Fill(Segment({(xs[i] + xs[i + 1]) * 0.5f, 0.5f}, {(xs[i] + xs[i + 1]) * 0.5f, 0.56f}, 0.012f), kDark, false);
}

void Down(Painter& p) {
  p.Fill(Arrow({0.5f, 0.86f}, {0.5f, 0.3f}, 0.12f, 0.2f), kWhite);
  // The plate's top is at 0.21 and the arrow's tip at 0.3; the gap of 0.09 is just filled by two
  // rims of 0.045.
  p.Fill(Box({0.5f, 0.17f}, {0.32f, 0.04f}, 0.0f, 0.03f), kWhite);
}

void Coin(Painter& p) {
  p.Fill(Disc({0.5f, 0.5f}, 0.38f), kWhite);
  p.Fill(Arc({0.5f, 0.5f}, 0.31f, 0.025f, 0.0f, 360.0f), kDark, false);
  // "$": an S of two arcs and a bar through it.
  p.Fill(Arc({0.5f, 0.58f}, 0.085f, 0.05f, 30.0f, 270.0f), kDark, false);
  // Starts where the upper arc stops: 0.58 - 0.085 and 0.41 + 0.085 are both 0.495, so the curves
  // join at the centre line.
  p.Fill(Arc({0.5f, 0.41f}, 0.085f, 0.05f, -150.0f, 90.0f), kDark, false);
  p.Fill(Segment({0.5f, 0.24f}, {0.5f, 0.76f}, 0.04f), kDark, false);
}

void Gear(Painter& p) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45.0f, r = a * engine::Mathf::Deg2Rad;
    // Each tooth is turned by its own angle, so its longer side points outwards. It reaches 0.38
    // from the centre against 0.29 for the disc, and its inner end is hidden in the disc.
    p.Fill(Box(Vector2(0.5f) + 0.3f * Vector2(std::cos(r), std::sin(r)), {0.08f, 0.065f}, a, 0.02f), kWhite);
  }
  p.Fill(Disc({0.5f, 0.5f}, 0.29f), kWhite);
  p.Fill(Disc({0.5f, 0.5f}, 0.11f), kDark, false);
}

// A pickaxe along the diagonal from `foot` to `top`, its head curved across the top.
void Pick(Painter& p, Vector2 foot, Vector2 top) {
  p.Fill(Segment(foot, top, 0.07f), kWhite);
  const Vector2 dir = glm::normalize(top - foot);
  const float along = std::atan2(dir.y, dir.x) / engine::Mathf::Deg2Rad;
  // The arc's centre lies 0.3 back along the handle and its radius is 0.32, so the head passes
  // 0.02 beyond `top` and spans 30 degrees to each side.
  p.Fill(Arc(top - dir * 0.3f, 0.32f, 0.075f, along - 30.0f, along + 30.0f), kWhite);
}
void CrossedPicks(Painter& p) {
  Pick(p, {0.2f, 0.16f}, {0.7f, 0.72f});
  // The mirror image about x = 0.5.
  Pick(p, {0.8f, 0.16f}, {0.3f, 0.72f});
}

void Pushpin(Painter& p, bool crossed) {
  p.Fill(Segment({0.28f, 0.18f}, {0.5f, 0.46f}, 0.05f), kWhite);
  p.Fill(Box({0.55f, 0.52f}, {0.19f, 0.05f}, -52.0f, 0.03f), kWhite);
  p.Fill(Box({0.64f, 0.64f}, {0.09f, 0.1f}, -52.0f, 0.02f), kWhite);
  p.Fill(Disc({0.71f, 0.73f}, 0.15f), kWhite);
  if (crossed) {
    // The wider dark stroke goes first and leaves 0.03 visible on each side of the white one,
    // which sets the stroke off from the white pin.
    p.Fill(Segment({0.16f, 0.84f}, {0.84f, 0.16f}, 0.11f), kDark);
    p.Fill(Segment({0.16f, 0.84f}, {0.84f, 0.16f}, 0.05f), kWhite);
  }
}

void Tray(Painter& p) {
  p.Fill(Segment({0.16f, 0.46f}, {0.16f, 0.16f}, 0.08f), kWhite);
  p.Fill(Segment({0.16f, 0.16f}, {0.84f, 0.16f}, 0.08f), kWhite);
  p.Fill(Segment({0.84f, 0.16f}, {0.84f, 0.46f}, 0.08f), kWhite);
}
void IntoTray(Painter& p) {
  Tray(p);
  p.Fill(Arrow({0.5f, 0.9f}, {0.5f, 0.28f}, 0.12f, 0.2f), kWhite);
}

void Bag(Painter& p, bool in) {
  // Centred on the bag's top edge at 0.5, so the handle stands above the body.
  p.Fill(Arc({0.5f, 0.5f}, 0.1f, 0.045f, 10.0f, 170.0f), kWhite);
  p.Fill(Box({0.5f, 0.3f}, {0.27f, 0.2f}, 0.0f, 0.09f), kWhite);
  p.Fill(Box({0.5f, 0.44f}, {0.25f, 0.022f}), kDark, false);
  // The arrow beside the bag: down into it, or up out of it.
  if (in)
    p.Fill(Arrow({0.82f, 0.96f}, {0.82f, 0.5f}, 0.09f, 0.15f), kWhite);
  else
    p.Fill(Arrow({0.82f, 0.5f}, {0.82f, 0.96f}, 0.09f, 0.15f), kWhite);
}

void Reload(Painter& p) {
  p.Fill(Arc({0.5f, 0.5f}, 0.27f, 0.1f, 60.0f, 340.0f), kWhite);
  const float r = 60.0f * engine::Mathf::Deg2Rad;
  const Vector2 end = Vector2(0.5f) + 0.27f * Vector2(std::cos(r), std::sin(r));
  // The head sits at the 60 degree end and points into the gap that the arc leaves between 340 and
  // 60.
  p.Fill(Polygon({end + Vector2(0.15f, 0.02f), end + Vector2(-0.03f, 0.15f), end + Vector2(-0.05f, -0.13f)}), kWhite);
}

struct Design {
  const char* name;
  void (*paint)(Painter&);
};
// The order here decides both the cell and the position in ModeGlyphNames. Names must be unique,
// since a repeated one would replace the earlier cell in the map. The 12 entries fill three rows;
// a thirteenth adds a fourth row by itself.
const Design kDesigns[] = {
    {"Grab", Hand},
    {"Put", Down},
    {"Buy", Coin},
    {"Use", Gear},
    {"Attack", CrossedPicks},
    {"Pin", [](Painter& p) { Pushpin(p, false); }},
    {"Unpin", [](Painter& p) { Pushpin(p, true); }},
    {"Drop", Down},
    {"Stash", [](Painter& p) { Bag(p, true); }},
    {"Unstash", [](Painter& p) { Bag(p, false); }},
    {"Reload", Reload},
    {"Take", IntoTray},
};

struct Atlas {
  engine::TexturePtr texture;
  std::map<std::string, std::pair<Vector2, Vector2>, std::less<>> cells;  // uvMin, uvMax
};

const Atlas& GlyphAtlas() {
  static const Atlas atlas = [] {
    Atlas a;
    const int n = static_cast<int>(std::size(kDesigns));
    const int rows = (n + kColumns - 1) / kColumns;
    a.texture = std::make_shared<engine::Texture>(kColumns * kCell, rows * kCell);
    a.texture->repeat = false;
    for (int y = 0; y < a.texture->height(); ++y)
      for (int x = 0; x < a.texture->width(); ++x) a.texture->SetPixel(x, y, Color(0.0f));
    for (int i = 0; i < n; ++i) {
      // A new painter for every glyph, as colours and outline distances would otherwise carry over
      // from the one before.
      Painter p;
      kDesigns[i].paint(p);
      const int cx = (i % kColumns) * kCell, cy = (i / kColumns) * kCell;
      p.Into(*a.texture, cx, cy);
      const Vector2 size(static_cast<float>(a.texture->width()), static_cast<float>(a.texture->height()));
      // "Pin" has index 5, so it sits at pixel (128, 128) of 512 x 384 and gets uv (0.25, 0.333)
      // to (0.5, 0.667).
      a.cells[kDesigns[i].name] = {Vector2(cx, cy) / size, Vector2(cx + kCell, cy + kCell) / size};
    }
    a.texture->MarkChanged();
    return a;
  }();
  return atlas;
}

}  // namespace

// Every call makes a new sprite, so tints stay independent while the texture is shared. An unknown
// name gives a null sprite.
engine::ui::SpriteRef ModeGlyph(std::string_view name, const engine::Color& tint) {
  const Atlas& a = GlyphAtlas();
  auto it = a.cells.find(name);
  if (it == a.cells.end()) return nullptr;
  auto s = std::make_shared<engine::ui::Sprite>();
  s->name = std::string(name);
  s->texture = a.texture;
  s->uvMin = it->second.first;
  s->uvMax = it->second.second;
  s->size = Vector2(static_cast<float>(kCell));
  s->tint = tint;
  return s;
}

const std::vector<const char*>& ModeGlyphNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> v;
    for (const Design& d : kDesigns) v.push_back(d.name);
    return v;
  }();
  return names;
}

engine::ui::SpriteRef SlotFrame() {
  // A rounded box, 64 px, with a 6 px bright rim around a darker, see-through middle; the
  // slot's background colour tints both, so the selected slot's rim stands out.
  static const engine::ui::SpriteRef frame = [] {
    constexpr int n = 64;
    constexpr float radius = 16.0f, rim = 6.0f;
    auto t = std::make_shared<engine::Texture>(n, n);
    t->repeat = false;
    // Works in pixels, not cells. The half size of 31 leaves a 1 px margin for the soft outer
    // edge.
    const Shape box = Box(Vector2(n * 0.5f), Vector2(n * 0.5f - 1.0f), 0.0f, radius);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float d = box(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));  // pixels
        const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
        // Goes from 0 to 1 as d runs from -6.5 to -5.5, so the rim is 6 px wide with a soft inner
        // edge.
        const float onRim = std::clamp(d + rim + 0.5f, 0.0f, 1.0f);
        const float shade = 0.42f + 0.58f * onRim;
        t->SetPixel(x, y, Color(shade, shade, shade, inside * (0.7f + 0.3f * onRim)));
      }
    auto s = std::make_shared<engine::ui::Sprite>();
    s->name = "Slot";
    s->texture = t;
    s->size = Vector2(static_cast<float>(n));
    // Takes in the whole rounded corner: 1 px of margin and 16 px of radius make 17, within 20.
    s->border = engine::Vector4(20.0f);
    return s;
  }();
  return frame;
}

}  // namespace content
