// Draws the interface into ImGui draw lists without a window or GL context and checks
// where the geometry lands.
#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchPanel.h"
#include "engine/ui/WorldLabel.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace ui_test {
namespace {

struct Box {
  ImVec2 min{FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX};
  int vertices = 0;
};

class Draw : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontDefault();
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    io.DeltaTime = 1.0f / 60.0f;
  }
  void TearDown() override {
    ui::SetTextureResolver({});
    ui::WorldLabel::ClearProjector();
    ImGui::DestroyContext();
    UiFixture::TearDown();
  }
  // One ImGui frame with the interface drawn; the bounds of what it drew.
  Box DrawFrame() {
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
    ImGui::NewFrame();
    ui::DrawInterface();
    Box b;
    const ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (const ImDrawVert& v : list->VtxBuffer) {
      b.min = ImVec2(std::min(b.min.x, v.pos.x), std::min(b.min.y, v.pos.y));
      b.max = ImVec2(std::max(b.max.x, v.pos.x), std::max(b.max.y, v.pos.y));
      ++b.vertices;
    }
    ImGui::Render();
    return b;
  }
};

TEST_F(Draw, EveryKindDrawsInsideItsRectangle) {
  SetScreen(1280, 720);  // 2/3 of the reference: a 300 x 150 box at (30, 60) is 200 x 100 at (20, 40)
  Add<ui::TouchPanel>("Look")->Stretch();  // draws nothing
  std::vector<ui::Control*> all;
  auto place = [&](ui::Control* c) {
    c->SetRect(Vector2(0), Vector2(30, 60), Vector2(300, 150), Vector2(0));
    c->gameObject()->SetActive(false);
    all.push_back(c);
  };
  auto* label = Add<ui::Label>("Label");
  label->text = "Grab\nCoal";
  label->alignment = ui::TextAnchor::UpperLeft;
  label->fontSize = 40;
  place(label);
  place(Add<ui::Button>("Button"));
  auto* panel = Add<ui::Panel>("Panel");
  panel->color = engine::Color(0, 0, 0, 0.5f);
  place(panel);
  auto* slider = Add<ui::Slider>("Slider");
  slider->SetValue(0.5f);
  place(slider);
  auto* toggle = Add<ui::Toggle>("Toggle");
  toggle->SetIsOn(true);
  place(toggle);
  place(Add<ui::Joystick>("Stick"));
  for (auto type : {ui::Image::Type::Simple, ui::Image::Type::Sliced, ui::Image::Type::Filled}) {
    auto* img = Add<ui::Image>("Image");
    img->type = type;
    auto sprite = std::make_shared<ui::Sprite>(*ui::MakeSprite("textured", engine::Color(1), engine::Vector4(8)));
    sprite->texture = std::make_shared<engine::Texture>(4, 4);
    img->sprite = sprite;
    img->fillMethod = ui::Image::FillMethod::Radial360;
    img->fillAmount = 0.6f;
    place(img);
  }
  ui::SetTextureResolver([](const engine::TexturePtr&) { return uint64_t{7}; });
  EXPECT_EQ(DrawFrame().vertices, 0);
  for (ui::Control* c : all) {
    c->gameObject()->SetActive(true);
    const Box b = DrawFrame();
    c->gameObject()->SetActive(false);
    const std::string what = c->gameObject()->name;
    ASSERT_GT(b.vertices, 0) << what;
    // Screen rect (20, 40)-(220, 140) in pixels from the bottom: y 580..680 from the top.
    // The slider's handle may stick out by half its height at the ends.
    const float slack = c == slider ? 51.0f : 2.0f;  // anti-aliased edges feather a little
    EXPECT_GE(b.min.x, 20.0f - slack) << what;
    EXPECT_LE(b.max.x, 220.0f + slack) << what;
    EXPECT_GE(b.min.y, 580.0f - 2.0f) << what;
    EXPECT_LE(b.max.y, 680.0f + 2.0f) << what;
    if (c == label) {
      EXPECT_LT(b.min.y, 590.0f) << "upper-left text starts at the top";
    }
  }
}

TEST_F(Draw, WorldLabelFollowsItsAnchor) {
  auto* target = engine::GameObject::Create("Price tag");
  target->transform()->SetPosition(Vector3(0, 0, 10));
  auto* w = target->AddComponent<ui::WorldLabel>();
  w->text = "$25";
  w->barFill = 0.5f;
  EXPECT_FALSE(w->ScreenPoint());  // no camera yet: nothing drawn
  EXPECT_EQ(DrawFrame().vertices, 0);

  // A camera at the origin looking down +z (glm's lookAt looks down -z of its view, so the
  // projection is flipped in x to keep +x on the right).
  const engine::Matrix4 view = glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
  const engine::Matrix4 proj = glm::scale(engine::Matrix4(1.0f), Vector3(-1, 1, 1)) *
                               glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f);
  ui::WorldLabel::SetViewProjection(proj * view);
  auto p = w->ScreenPoint();
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 960.0f, 0.1f);
  EXPECT_NEAR(p->y, 540.0f, 0.1f);
  EXPECT_NEAR(p->z, 10.0f, 1e-3f);
  const Box b = DrawFrame();
  ASSERT_GT(b.vertices, 0);
  EXPECT_NEAR(0.5f * (b.min.x + b.max.x), 960.0f, 2.0f);

  target->transform()->SetPosition(Vector3(2, 0, 10));  // to the right
  EXPECT_GT(w->ScreenPoint()->x, 960.0f);
  target->transform()->SetPosition(Vector3(0, 0, -5));  // behind the camera
  EXPECT_FALSE(w->ScreenPoint());
  target->transform()->SetPosition(Vector3(0, 0, 50));
  w->maxDistance = 40.0f;
  EXPECT_FALSE(w->ScreenPoint());
  // Towards maxDistance it fades out over the last fadeFraction of it.
  struct Case { float distance, opacity; };
  for (Case k : {Case{10.0f, 1.0f}, Case{28.0f, 1.0f}, Case{34.0f, 0.5f}, Case{40.0f, 0.0f}})
    EXPECT_NEAR(w->Opacity(k.distance), k.opacity, 1e-4f) << k.distance;
  // Hidden while the occlusion test says something stands in front of its anchor.
  target->transform()->SetPosition(Vector3(0, 0, 10));
  ui::WorldLabel::SetOcclusion([](const Vector3&) { return true; });
  EXPECT_FALSE(w->ScreenPoint());
  EXPECT_EQ(DrawFrame().vertices, 0);
  ui::WorldLabel::SetOcclusion({});
  EXPECT_TRUE(w->ScreenPoint());
  w->SetEnabled(false);
  w->maxDistance = 0.0f;
  EXPECT_EQ(DrawFrame().vertices, 0);
}


// What a textured image sends to ImGui: its vertices with their texture coordinates and
// colours, and the texture of each command.
struct Textured {
  std::vector<ImDrawVert> verts;  // of commands that use the sprite's texture
  int otherCommands = 0;          // commands with any other texture (the font atlas)
};

TEST_F(Draw, ImagesDrawTheirSpriteTextureWithTintFillAndSlices) {
  SetScreen(1920, 1080);
  auto atlas = std::make_shared<engine::Texture>(64, 64);
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = "Gold Bar icon";
  sprite->texture = atlas;
  sprite->uvMin = {0.25f, 0.5f};  // a cell of an atlas
  sprite->uvMax = {0.75f, 1.0f};
  sprite->size = {32.0f, 32.0f};
  sprite->border = {8.0f, 8.0f, 8.0f, 8.0f};
  sprite->tint = engine::Color(1.0f, 0.5f, 1.0f, 1.0f);
  auto* img = Add<ui::Image>("Icon");
  img->SetRect(Vector2(0), Vector2(100, 100), Vector2(200, 200), Vector2(0));
  img->sprite = sprite;
  img->color = engine::Color(0.5f, 1.0f, 1.0f, 1.0f);
  constexpr uint64_t kId = 42;
  ui::SetTextureResolver([&](const engine::TexturePtr& t) { return t == atlas ? kId : uint64_t{0}; });

  auto frame = [&] {
    ImGui::GetIO().DisplaySize = ImVec2(1920, 1080);
    ImGui::NewFrame();
    ui::DrawInterface();
    Textured out;
    const ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.ElemCount == 0) continue;
      if (cmd.TextureId != reinterpret_cast<ImTextureID>(kId)) {
        ++out.otherCommands;
        continue;
      }
      for (unsigned i = 0; i < cmd.ElemCount; ++i) out.verts.push_back(list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i]]);
    }
    ImGui::Render();
    return out;
  };
  auto uvRange = [](const Textured& t) {
    ImVec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
    for (const ImDrawVert& v : t.verts) {
      lo = ImVec2(std::min(lo.x, v.uv.x), std::min(lo.y, v.uv.y));
      hi = ImVec2(std::max(hi.x, v.uv.x), std::max(hi.y, v.uv.y));
    }
    return std::pair(lo, hi);
  };
  struct Case {
    const char* what;
    ui::Image::Type type;
    ui::Image::FillMethod fill;
    float amount;
    float uMax;  // the largest u drawn
    float vMin;  // the smallest v drawn (v runs up as in GL: 0.5 is the cell's bottom)
  };
  const Case cases[] = {
      {"simple", ui::Image::Type::Simple, ui::Image::FillMethod::Horizontal, 1.0f, 0.75f, 0.5f},
      {"sliced", ui::Image::Type::Sliced, ui::Image::FillMethod::Horizontal, 1.0f, 0.75f, 0.5f},
      {"half from the left", ui::Image::Type::Filled, ui::Image::FillMethod::Horizontal, 0.5f, 0.5f, 0.5f},
      {"a quarter pie from twelve o'clock", ui::Image::Type::Filled, ui::Image::FillMethod::Radial360, 0.25f, 0.75f, 0.75f},
  };
  for (const Case& c : cases) {
    img->type = c.type;
    img->fillMethod = c.fill;
    img->fillAmount = c.amount;
    const Textured t = frame();
    ASSERT_FALSE(t.verts.empty()) << c.what << ": the sprite's texture is not drawn";
    EXPECT_EQ(t.otherCommands, 0) << c.what;
    const auto [lo, hi] = uvRange(t);
    EXPECT_NEAR(hi.x, c.uMax, 1e-3f) << c.what;
    EXPECT_NEAR(lo.y, c.vMin, 1e-3f) << c.what;
    EXPECT_GE(lo.x, 0.25f - 1e-3f) << c.what;
    EXPECT_LE(hi.y, 1.0f + 1e-3f) << c.what;
    if (c.fill == ui::Image::FillMethod::Radial360) {
      // The upper-right quarter only: u and v from the middle of the cell outwards.
      EXPECT_NEAR(lo.x, 0.5f, 1e-3f) << c.what;
      EXPECT_NEAR(hi.y, 1.0f, 1e-3f) << c.what;
    }
    // Tint: the image's colour times the sprite's, (0.5, 0.5, 1).
    const ImVec4 col = ImGui::ColorConvertU32ToFloat4(t.verts.front().col);
    EXPECT_NEAR(col.x, 0.5f, 0.01f) << c.what;
    EXPECT_NEAR(col.y, 0.5f, 0.01f) << c.what;
    EXPECT_NEAR(col.z, 1.0f, 0.01f) << c.what;
    if (c.type == ui::Image::Type::Sliced) {
      EXPECT_EQ(t.verts.size(), 9u * 6u) << "nine patches";
      // The border stays 8 canvas units (8 px at 1080p): some vertex sits 8 px inside.
      const bool inner = std::any_of(t.verts.begin(), t.verts.end(), [](const ImDrawVert& v) { return std::abs(v.pos.x - 108.0f) < 0.01f; });
      EXPECT_TRUE(inner);
    }
  }

  // With no GPU to upload it, the image falls back to its colour.
  ui::SetTextureResolver({});
  img->type = ui::Image::Type::Simple;
  const Textured none = frame();
  EXPECT_TRUE(none.verts.empty());
  EXPECT_GT(none.otherCommands, 0);
}

}  // namespace
}  // namespace ui_test
