#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchPanel.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vector2;
namespace ui = engine::ui;

namespace ui_test {
namespace {

// Records what a touch panel was told.
struct PanelLog {
  struct Entry {
    char kind;  // 'd' down, 'u' up, 'm' drag
    int id;
    Vector2 position;
    engine::GameObject* raycast;
  };
  std::vector<Entry> entries;
  explicit PanelLog(ui::TouchPanel* p) {
    p->onPointerDown.Add(this, [this](const ui::PointerEventData& e) { entries.push_back({'d', e.pointerId, e.position, e.currentRaycast}); });
    p->onPointerUp.Add(this, [this](const ui::PointerEventData& e) { entries.push_back({'u', e.pointerId, e.position, e.currentRaycast}); });
    p->onDrag.Add(this, [this](const ui::PointerEventData& e) { entries.push_back({'m', e.pointerId, e.position, e.currentRaycast}); });
  }
  std::string Kinds() const {
    std::string s;
    for (const Entry& e : entries) s += e.kind;
    return s;
  }
};

// A full-screen touch-look panel with a button and a joystick over it, as in the run's HUD.
class Hud : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    panel = Add<ui::TouchPanel>("LookPanel");
    panel->Stretch();
    button = AddAt<ui::Button>("Jump", Vector2(1600, 100), Vector2(200, 200));
    button->onClick.Add(this, [this] { ++clicks; });
    stick = AddAt<ui::Joystick>("Stick", Vector2(100, 100), Vector2(300, 300));  // centre (250, 250), radius 150
    log = std::make_unique<PanelLog>(panel);
  }
  ui::TouchPanel* panel = nullptr;
  ui::Button* button = nullptr;
  ui::Joystick* stick = nullptr;
  std::unique_ptr<PanelLog> log;
  int clicks = 0;
};

TEST_F(Hud, RaycastPicksTheTopmostControl) {
  EXPECT_EQ(ui::Raycast(Vector2(1700, 200)), button);
  EXPECT_EQ(ui::Raycast(Vector2(900, 500)), panel);
  // A later sibling lies over an earlier one.
  auto* cover = AddAt<ui::Button>("Cover", Vector2(1650, 150), Vector2(50, 50));
  EXPECT_EQ(ui::Raycast(Vector2(1675, 175)), cover);
  EXPECT_EQ(ui::Raycast(Vector2(1620, 120)), button);
  // A child lies over its parent; a label is not a target, so the button below is hit.
  auto* badge = AddAt<ui::Button>("Badge", Vector2(0, 0), Vector2(20, 20), button->transform());
  EXPECT_EQ(ui::Raycast(Vector2(1610, 110)), badge);
  auto* caption = Add<ui::Label>("Caption", button->transform());
  caption->Stretch();
  EXPECT_EQ(ui::Raycast(Vector2(1750, 250)), button);
  // Hidden controls are not hit.
  cover->gameObject()->SetActive(false);
  EXPECT_EQ(ui::Raycast(Vector2(1675, 175)), button);
  button->SetEnabled(false);
  EXPECT_EQ(ui::Raycast(Vector2(1750, 250)), panel);
  // A second canvas sorted above the first wins wherever it has a target.
  auto* top = engine::GameObject::Create("Popup")->AddComponent<ui::Canvas>();
  top->sortingOrder = 10;
  auto* ok = ui::AddControl<ui::Button>("Ok", top->transform());
  ok->SetRect(Vector2(0), Vector2(800, 400), Vector2(100, 100), Vector2(0));
  EXPECT_EQ(ui::Raycast(Vector2(850, 450)), ok);
  EXPECT_EQ(ui::Raycast(Vector2(10, 1000)), panel);
}

TEST_F(Hud, AFingerOnAButtonNeverReachesThePanel) {
  Down(0, Vector2(1700, 200));
  Frame();
  EXPECT_TRUE(button->pressed());
  MoveTo(0, Vector2(1710, 210));
  Frame();
  Up(0, Vector2(1710, 210));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(log->Kinds(), "");
  // Not even when it is not interactable: it still covers the panel, and does not click.
  button->interactable = false;
  Down(0, Vector2(1700, 200));
  Frame();
  Up(0, Vector2(1700, 200));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log->Kinds(), "");
}

// Scripted input runs before the interface whenever it was added: a scripted finger
// presses in its own frame, as a real one does.
TEST_F(Hud, AScriptedTouchReachesTheInterfaceInItsOwnFrame) {
  t.engine().AddModule(engine::ScriptedInput::FromText("frame 1 touch down 0 1700 200\nframe 2 touch up 0 1700 200\n"));
  Frame();
  EXPECT_TRUE(button->pressed());
  Frame();
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, PanelGetsDownDragUpWithItsPointer) {
  Down(4, Vector2(900, 500));
  Frame();
  MoveTo(4, Vector2(930, 480));
  Frame();
  Frame();  // no motion: no drag
  Up(4, Vector2(930, 480));
  Frame();
  ASSERT_EQ(log->Kinds(), "dmu");
  EXPECT_EQ(log->entries[0].id, 4);
  EXPECT_EQ(log->entries[0].raycast, panel->gameObject());
  EXPECT_EQ(log->entries[1].position, Vector2(930, 480));
  EXPECT_EQ(log->entries[2].id, 4);
}

TEST_F(Hud, PointerIdsAreKeptApart) {
  Down(3, Vector2(250, 250));  // on the stick
  Down(5, Vector2(900, 500));  // on the panel
  Frame();
  EXPECT_EQ(stick->pointerId(), 3);
  MoveTo(3, Vector2(400, 250));  // the stick's right edge
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
  MoveTo(5, Vector2(950, 520));
  Frame();
  // The stick's finger never dragged the panel; the panel's finger did not move the stick.
  ASSERT_EQ(log->Kinds(), "dm");
  EXPECT_EQ(log->entries[1].id, 5);
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
  // A third finger landing on the held stick does not take it over.
  Down(7, Vector2(250, 400));
  Frame();
  EXPECT_EQ(stick->pointerId(), 3);
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
  // Lifting the panel's finger leaves the stick held; lifting the stick's releases it.
  Up(5, Vector2(950, 520));
  Frame();
  EXPECT_EQ(log->Kinds(), "dmu");
  EXPECT_NEAR(stick->Horizontal(), 1.0f, 1e-5f);
  Up(3, Vector2(400, 250));
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(0.0f));
  EXPECT_EQ(stick->pointerId(), ui::Joystick::kNoPointer);
  EXPECT_EQ(log->Kinds(), "dmu");
}

TEST_F(Hud, JoystickReadsMinusOneToOne) {
  struct Case {
    Vector2 at;
    Vector2 expect;
  } cases[] = {
      {{250, 250}, {0, 0}},          {{175, 250}, {-0.5f, 0}},   {{250, 400}, {0, 1}},
      {{250, 100}, {0, -1}},         {{400, 400}, {0.70711f, 0.70711f}},  // capped at length 1
      {{1000, 250}, {1, 0}},         // far outside while held: still 1
  };
  Down(1, Vector2(250, 250));
  Frame();
  for (const Case& c : cases) {
    MoveTo(1, c.at);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), c.expect.x, 1e-4f) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(stick->Vertical(), c.expect.y, 1e-4f) << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(log->Kinds(), "");  // dragged off the stick over the panel: still the stick's
  stick->deadZone = 0.2f;
  MoveTo(1, Vector2(270, 250));
  Frame();
  EXPECT_EQ(stick->Direction(), Vector2(0.0f));
}

TEST_F(Hud, ClickNeedsTheReleaseOverTheButton) {
  Down(0, Vector2(1700, 200));
  Frame();
  MoveTo(0, Vector2(900, 500));  // slid off onto the panel
  Frame();
  Up(0, Vector2(900, 500));
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log->Kinds(), "");  // the panel never got that finger
  // A tap that lands and lifts within one frame's platform events still clicks. (Routed
  // by hand here: the frame's input reset would drop a touch fed before Step already lifted.)
  Down(2, Vector2(1700, 200));
  Up(2, Vector2(1700, 200));
  ui::UiModule::instance->BeginFrame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, ThePanelSeesWhatItsRaycastHit) {
  // A target child of the panel that does not handle pointers passes the press up to the
  // panel, which learns from the raycast that the press was not on itself.
  auto* icon = AddAt<ui::Panel>("Icon", Vector2(800, 800), Vector2(100, 100), panel->transform());
  icon->raycastTarget = true;
  Down(6, Vector2(850, 850));
  Frame();
  ASSERT_EQ(log->Kinds(), "d");
  EXPECT_EQ(log->entries[0].raycast, icon->gameObject());
}

TEST_F(Hud, TheMouseIsPointerMinusOne) {
  engine::Input::FeedMousePosition(Vector2(900, 500));
  engine::Input::FeedKey(engine::KeyCode::Mouse0, true);
  Frame();
  EXPECT_EQ(engine::ui::UiModule::instance->PressedBy(-1), panel);
  EXPECT_FALSE(engine::ui::UiModule::instance->IsPointerOverInterface(-1));  // the panel is the world
  engine::Input::FeedMousePosition(Vector2(920, 500));
  Frame();
  engine::Input::FeedKey(engine::KeyCode::Mouse0, false);
  Frame();
  ASSERT_EQ(log->Kinds(), "dmu");
  EXPECT_EQ(log->entries[0].id, -1);
  // A mouse click on the button.
  engine::Input::FeedMousePosition(Vector2(1700, 200));
  engine::Input::FeedKey(engine::KeyCode::Mouse0, true);
  Frame();
  EXPECT_TRUE(engine::ui::UiModule::instance->IsPointerOverInterface(-1));
  engine::Input::FeedKey(engine::KeyCode::Mouse0, false);
  Frame();
  EXPECT_EQ(clicks, 1);
  // With the pointer locked for looking the mouse does not touch the interface.
  engine::Cursor::lockState = engine::CursorLockMode::Locked;
  engine::Input::FeedKey(engine::KeyCode::Mouse0, true);
  Frame();
  engine::Input::FeedKey(engine::KeyCode::Mouse0, false);
  Frame();
  EXPECT_EQ(clicks, 1);
  engine::Cursor::lockState = engine::CursorLockMode::None;
}

TEST_F(Hud, AFingerAlsoReportedAsTheMouseClicksOnce) {
  Down(0, Vector2(1700, 200));
  engine::Input::FeedMousePosition(Vector2(1700, 200));
  engine::Input::FeedKey(engine::KeyCode::Mouse0, true);
  Frame();
  Up(0, Vector2(1700, 200));
  engine::Input::FeedKey(engine::KeyCode::Mouse0, false);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, HidingThePressedControlDropsItsPointer) {
  Down(0, Vector2(1700, 200));
  Frame();
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(button->pressed());
  Up(0, Vector2(1700, 200));
  Frame();
  button->gameObject()->SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log->Kinds(), "");
}

using Controls = UiFixture;

TEST_F(Controls, SliderClampsAndNotifiesOnChange) {
  auto* s = AddAt<ui::Slider>("Volume", Vector2(100, 100), Vector2(400, 40));
  s->minValue = -80.0f;
  s->maxValue = 0.0f;
  std::vector<float> seen;
  s->onValueChanged.Add(this, [&seen](float v) { seen.push_back(v); });
  s->SetValue(-40.0f);
  s->SetValue(-40.0f);  // unchanged: no notification
  s->SetValue(25.0f);   // clamped to 0
  s->SetValueWithoutNotify(-10.0f);
  EXPECT_EQ(seen, (std::vector<float>{-40.0f, 0.0f}));
  EXPECT_EQ(s->value(), -10.0f);
  EXPECT_NEAR(s->normalizedValue(), 0.875f, 1e-6f);
  // Pressing at a quarter of its width and dragging past its right end.
  seen.clear();
  Down(1, Vector2(200, 120));
  Frame();
  MoveTo(1, Vector2(900, 120));
  Frame();
  Up(1, Vector2(900, 120));
  Frame();
  EXPECT_EQ(seen, (std::vector<float>{-60.0f, 0.0f}));
  s->wholeNumbers = true;
  s->SetValue(-12.4f);
  EXPECT_EQ(s->value(), -12.0f);
  s->interactable = false;
  Down(1, Vector2(100, 120));
  Frame();
  Up(1, Vector2(100, 120));
  Frame();
  EXPECT_EQ(s->value(), -12.0f);
}

TEST_F(Controls, ToggleFlipsOnTapAndNotifies) {
  auto* tg = AddAt<ui::Toggle>("Music", Vector2(100, 100), Vector2(60, 60));
  std::vector<bool> seen;
  tg->onValueChanged.Add(this, [&seen](bool on) { seen.push_back(on); });
  Down(0, Vector2(130, 130));
  Frame();
  Up(0, Vector2(130, 130));
  Frame();
  EXPECT_TRUE(tg->isOn());
  tg->SetIsOn(true);  // unchanged: no notification
  tg->SetIsOn(false);
  EXPECT_TRUE(ui::ClickControl("Music"));
  tg->interactable = false;
  EXPECT_FALSE(ui::ClickControl("Music"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(Controls, ButtonListenersAddAndRemove) {
  auto* b = AddAt<ui::Button>("Use", Vector2(0), Vector2(100, 100));
  int a = 0, c = 0;
  struct Owner {} first, second;
  b->onClick.Add(&first, [&a] { ++a; });
  b->onClick.Add(&second, [&c] { ++c; });
  EXPECT_TRUE(b->Click());
  b->onClick.RemoveAll(&first);
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 2);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->Click());  // a hidden button cannot be pressed
  EXPECT_EQ(c, 2);
}

TEST_F(Controls, ClickCommandPressesTheNamedButton) {
  auto* b = AddAt<ui::Button>("Play Again", Vector2(0), Vector2(100, 100));
  auto* other = AddAt<ui::Button>("Lobby", Vector2(200, 0), Vector2(100, 100));
  int again = 0, lobby = 0;
  b->onClick.Add(this, [&again] { ++again; });
  other->onClick.Add(this, [&lobby] { ++lobby; });
  t.engine().AddModule(engine::ScriptedInput::FromText("frame 1 click Play_Again\nframe 2 click Lobby\nframe 3 click Missing\n"));
  t.Frames(3);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(lobby, 1);
  EXPECT_TRUE(engine::Log::Contains("no visible, interactable button or toggle named 'Missing'"));
}

TEST_F(Controls, StateDumpListsVisibleControls) {
  auto* l = AddAt<ui::Label>("HandButtonText", Vector2(0), Vector2(100, 40));
  l->text = "Take";
  auto* hidden = AddAt<ui::Button>("Reload", Vector2(0), Vector2(100, 40));
  hidden->gameObject()->SetActive(false);
  auto* b = AddAt<ui::Button>("Hand", Vector2(0), Vector2(100, 40));
  b->interactable = false;
  const nlohmann::json dump = t.engine().DumpState();
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"kind": "Label", "name": "HandButtonText", "text": "Take"},
    {"kind": "Button", "name": "Hand", "interactable": false}])");
  EXPECT_EQ(dump.at("ui").at("controls"), expected);
}

}  // namespace
}  // namespace ui_test
