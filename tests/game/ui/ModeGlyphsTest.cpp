// The action buttons' pictures: each glyph is a textured region of its own, a readable
// shape (neither empty nor a filled square, its corners see-through) and unlike the others.
#include <gtest/gtest.h>

#include <string>

#include "content/ui/ModeGlyphs.h"

namespace {
using engine::Color;

struct Cell {
  int x0, y0, w, h;
};
Cell CellOf(const engine::ui::Sprite& s) {
  const auto& t = *s.texture;
  return {static_cast<int>(s.uvMin.x * float(t.width()) + 0.5f), static_cast<int>(s.uvMin.y * float(t.height()) + 0.5f),
          static_cast<int>((s.uvMax.x - s.uvMin.x) * float(t.width()) + 0.5f),
          static_cast<int>((s.uvMax.y - s.uvMin.y) * float(t.height()) + 0.5f)};
}
// The share of the cell that is drawn (alpha over one half).
float Coverage(const engine::ui::Sprite& s) {
  const Cell c = CellOf(s);
  int on = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) on += s.texture->GetPixel(c.x0 + x, c.y0 + y).a > 0.5f;
  return float(on) / float(c.w * c.h);
}
// The share of pixels whose alpha or brightness differ clearly between two glyphs.
float Difference(const engine::ui::Sprite& a, const engine::ui::Sprite& b) {
  const Cell ca = CellOf(a), cb = CellOf(b);
  int differ = 0;
  for (int y = 0; y < ca.h; ++y)
    for (int x = 0; x < ca.w; ++x) {
      const Color pa = a.texture->GetPixel(ca.x0 + x, ca.y0 + y), pb = b.texture->GetPixel(cb.x0 + x, cb.y0 + y);
      const float la = pa.a * (pa.r + pa.g + pa.b), lb = pb.a * (pb.r + pb.g + pb.b);
      differ += std::abs(pa.a - pb.a) > 0.5f || std::abs(la - lb) > 1.0f;
    }
  return float(differ) / float(ca.w * ca.h);
}

TEST(ModeGlyphs, EachIsAShapeOfItsOwnOnATransparentGround) {
  const auto& names = content::ModeGlyphNames();
  for (const char* wanted : {"Grab", "Put", "Buy", "Use", "Attack", "Pin", "Unpin", "Take", "Drop", "Stash", "Unstash", "Reload"})
    EXPECT_NE(std::find_if(names.begin(), names.end(), [&](const char* n) { return std::string(n) == wanted; }), names.end())
        << wanted;
  for (const char* name : names) {
    const engine::Color tint(0.9f, 0.3f, 0.25f, 1.0f);
    engine::ui::SpriteRef s = content::ModeGlyph(name, tint);
    ASSERT_TRUE(s && s->texture) << name;
    EXPECT_EQ(s->name, name);
    EXPECT_EQ(s->tint, tint);
    const float cover = Coverage(*s);
    EXPECT_GT(cover, 0.12f) << name << " is too faint to read";
    EXPECT_LT(cover, 0.7f) << name << " fills its cell like a plain square";
    const Cell c = CellOf(*s);
    for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, 0}, {0, c.h - 1}, {c.w - 1, c.h - 1}})
      EXPECT_LT(s->texture->GetPixel(c.x0 + x, c.y0 + y).a, 0.05f) << name << ": corner not see-through";
  }
  // Pictures that show different actions must not look alike ("Put" and "Drop" are the same
  // act, putting the thing down, and share one).
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      const std::string a = names[i], b = names[j];
      if ((a == "Put" && b == "Drop") || (a == "Drop" && b == "Put")) continue;
      EXPECT_GT(Difference(*content::ModeGlyph(a), *content::ModeGlyph(b)), 0.04f) << a << " looks like " << b;
    }
  EXPECT_EQ(content::ModeGlyph("Dance"), nullptr);
}

TEST(ModeGlyphs, TheSlotFrameHasABrightRimAroundADarkerMiddle) {
  engine::ui::SpriteRef f = content::SlotFrame();
  ASSERT_TRUE(f && f->texture);
  const engine::Texture& t = *f->texture;
  const Color middle = t.GetPixel(t.width() / 2, t.height() / 2), rim = t.GetPixel(3, t.height() / 2);
  EXPECT_GT(rim.r, middle.r + 0.3f);
  EXPECT_GT(middle.a, 0.5f);
  EXPECT_LT(t.GetPixel(0, 0).a, 0.1f) << "rounded corners";
  EXPECT_GT(f->border.x, 6.0f) << "the rim stays unstretched when sliced";
}

}  // namespace
