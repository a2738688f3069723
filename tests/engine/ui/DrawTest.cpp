// Draws the interface into ImGui draw lists without a window or GL context and checks
// where the geometry lands.
#include <imgui.h>

#include <gtest/gtest.h>

#include <cfloat>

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
    img->sprite = ui::MakeSprite("textured", engine::Color(1), engine::Vector4(8));
    const_cast<ui::Sprite&>(*img->sprite).texture = 7;
    img->fillMethod = ui::Image::FillMethod::Radial360;
    img->fillAmount = 0.6f;
    place(img);
  }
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
  w->SetEnabled(false);
  w->maxDistance = 0.0f;
  EXPECT_EQ(DrawFrame().vertices, 0);
}

}  // namespace
}  // namespace ui_test
