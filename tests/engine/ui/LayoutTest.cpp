/*
 * Checks the arithmetic of interface layout: how the canvas scales to the screen, how anchors,
 * pivots, margins and scale turn into rectangles, and how labels and images derive lines, opacity
 * and borders. Tests place controls on the fixture's canvas, change the screen or a property and
 * read the result straight back, with no frame run in between. Rectangles are measured from the
 * bottom-left, in canvas units for canvasRect and in pixels for screenRect.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
namespace ui = engine::ui;

namespace ui_test {
namespace {

// Compares within 0.01 because scales such as 2/3 are not exact in floats; what names the case in
// a failure.
void ExpectRect(const ui::Rect& r, Vector2 min, Vector2 size, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
  EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

using Layout = UiFixture;

// With the default match (height), the canvas is always 1080 units tall and as wide as
// the screen's proportions make it; the scale factor follows the screen height.
TEST_F(Layout, CanvasScalesToTheScreen) {
  struct Case {
    int w, h;
    float scale;
    Vector2 canvasSize;
  } cases[] = {
      {1920, 1080, 1.0f, {1920, 1080}},     // 16:9, the reference
      {1280, 720, 2.0f / 3.0f, {1920, 1080}},  // 16:9, smaller window
      {1440, 1080, 1.0f, {1440, 1080}},     // 4:3
      {1024, 768, 768.0f / 1080.0f, {1440, 1080}},  // 4:3, smaller
      {2400, 1080, 1.0f, {2400, 1080}},     // a 20:9 phone
  };
  ui::Button* corner = Add<ui::Button>("Corner");
  // 200 x 100 at 20 units from the bottom-right corner.
  corner->SetRect(Vector2(1, 0), Vector2(-20, 20), Vector2(200, 100), Vector2(1, 0));
  ui::Button* centre = Add<ui::Button>("Centre");
  // Without a fourth argument the pivot is the middle, so the rectangle is centred on its anchor.
  centre->SetRect(Vector2(0.5f), Vector2(0), Vector2(400, 200));
  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_NEAR(canvas()->scaleFactor(), c.scale, 1e-5f) << what;
    EXPECT_NEAR(canvas()->size().x, c.canvasSize.x, 0.01f) << what;
    EXPECT_NEAR(canvas()->size().y, c.canvasSize.y, 0.01f) << what;
    const float k = c.scale;
    // The right margin and the width make 220 units. At 1280 x 720, k is 2/3, so the left edge is
    // at 1280 - 146.7 = 1133.3 and the bottom at 13.3.
    ExpectRect(corner->screenRect(), Vector2(static_cast<float>(c.w) - 220 * k, 20 * k), Vector2(200 * k, 100 * k),
               ("corner " + what).c_str());
    ExpectRect(centre->screenRect(), Vector2(static_cast<float>(c.w) * 0.5f - 200 * k, static_cast<float>(c.h) * 0.5f - 100 * k),
               Vector2(400 * k, 200 * k), ("centre " + what).c_str());
  }
}

TEST_F(Layout, MatchWidthAndBlend) {
  SetScreen(2400, 1080);
  canvas()->matchWidthOrHeight = 0.0f;  // width decides: 2400 / 1920
  EXPECT_NEAR(canvas()->scaleFactor(), 1.25f, 1e-5f);
  // Canvas size is the screen divided by the scale: 2400 / 1.25 = 1920 and 1080 / 1.25 = 864.
  EXPECT_NEAR(canvas()->size().x, 1920.0f, 0.01f);
  EXPECT_NEAR(canvas()->size().y, 864.0f, 0.01f);
  SetScreen(1440, 1080);
  canvas()->matchWidthOrHeight = 0.5f;  // geometric mean of 0.75 and 1
  // About 0.866; a plain average would give 0.875, which the tolerance tells apart.
  EXPECT_NEAR(canvas()->scaleFactor(), std::sqrt(0.75f), 1e-5f);
}

TEST_F(Layout, StretchNestingAndScale) {
  ui::Panel* window = Add<ui::Panel>("Window");
  window->SetRect(Vector2(0.5f), Vector2(0), Vector2(800, 600));
  ui::Panel* inner = Add<ui::Panel>("Inner", window->transform());
  inner->Stretch(Vector4(10, 20, 30, 40));  // left, bottom, right, top
  // The centre (960, 540) less half the size gives (560, 240).
  ExpectRect(window->canvasRect(), Vector2(560, 240), Vector2(800, 600), "window");
  // Margins are taken off the parent: 560 + 10 and 240 + 20 for the corner, 800 - 10 - 30 and 600
  // - 20 - 40 for the size.
  ExpectRect(inner->canvasRect(), Vector2(570, 260), Vector2(760, 540), "inner");

  // The transform's scale shrinks the window about its pivot and its children with it.
  window->transform()->SetLocalScale(Vector3(0.5f));
  ExpectRect(window->canvasRect(), Vector2(760, 390), Vector2(400, 300), "scaled window");
  // Margins shrink with the parent: 10 and 20 become 5 and 10, added to the window's new corner
  // (760, 390).
  ExpectRect(inner->canvasRect(), Vector2(765, 400), Vector2(380, 270), "inner of scaled window");
  EXPECT_NEAR(inner->lossyScale2D().y, 0.5f, 1e-6f);

  // A plain object between controls passes its parent's rectangle through.
  engine::GameObject* group = engine::GameObject::Create("Group", window->transform());
  ui::Panel* deep = Add<ui::Panel>("Deep", group->transform());
  deep->Stretch();
  ExpectRect(deep->canvasRect(), Vector2(760, 390), Vector2(400, 300), "through a plain object");
}

TEST_F(Layout, ControlsOutsideACanvasAreNotShown) {
  auto* loose = ui::AddControl<ui::Button>("Loose", nullptr);
  EXPECT_EQ(loose->canvas(), nullptr);
  EXPECT_FALSE(loose->visible());
  ui::Button* b = Add<ui::Button>("B");
  EXPECT_TRUE(b->visible());
  // Hiding the canvas object hides the button under it, though the button itself was not changed.
  canvas()->gameObject()->SetActive(false);
  EXPECT_FALSE(b->visible());
}

TEST_F(Layout, LabelLinesAndOpacity) {
  ui::Label* l = Add<ui::Label>("L");
  l->text = "Average FPS: 60\n Highest FPS: 61.\n";
  // A trailing newline yields an empty last line, and leading spaces are kept.
  EXPECT_EQ(l->Lines(), (std::vector<std::string>{"Average FPS: 60", " Highest FPS: 61.", ""}));
  l->text = "one";
  EXPECT_EQ(l->Lines(), std::vector<std::string>{"one"});
  // Opacity is clamped to 0..1 and kept in the colour's alpha, as the check on color.a below
  // shows.
  l->SetAlpha(1.7f);
  EXPECT_EQ(l->alpha(), 1.0f);
  l->SetAlpha(-0.2f);
  EXPECT_EQ(l->color.a, 0.0f);
}

TEST_F(Layout, SlicedBorderFollowsThePixelsPerUnitMultiplier) {
  ui::Image* img = Add<ui::Image>("Frame");
  img->type = ui::Image::Type::Sliced;
  EXPECT_EQ(img->slicedBorder(), Vector4(0.0f));  // no sprite, no border
  img->sprite = ui::MakeSprite("frame", engine::Color(1), Vector4(16, 8, 16, 8));
  EXPECT_EQ(img->slicedBorder(), Vector4(16, 8, 16, 8));
  img->pixelsPerUnitMultiplier = 2.0f;
  // The border is divided by the multiplier, so a larger value makes a thinner frame: 16 / 2 = 8,
  // while 0.75 below widens it to about 21.3.
  EXPECT_EQ(img->slicedBorder(), Vector4(8, 4, 8, 4));
  img->pixelsPerUnitMultiplier = 0.75f;  // as the adaptive layout sets it on 4:3
  EXPECT_NEAR(img->slicedBorder().x, 16.0f / 0.75f, 1e-4f);
  img->pixelsPerUnitMultiplier = 0.0f;  // never a division by zero
  EXPECT_TRUE(std::isfinite(img->slicedBorder().x));
  // The setter clamps to 1.
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount, 1.0f);
}

}  // namespace
}  // namespace ui_test
