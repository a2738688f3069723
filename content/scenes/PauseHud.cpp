/*
 * Builds the pause menu's object tree in code and returns the PauseWindow component that sits on
 * its root. No click handler is attached here: the window is only handed pointers to the controls
 * and to the two panels. The warning panel is a child of the backdrop, so hiding the backdrop
 * hides both. A new control needs its pointer assigned before EndConstruction, like the ones
 * already here.
 */
#include "content/scenes/PauseHud.h"

#include "content/scenes/MenuControls.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/flow/PauseWindow.h"

namespace content {
using namespace engine;
using engine::ui::AddControl;

namespace {
const Color kPanel(0.10f, 0.08f, 0.07f, 0.96f);
const Color kButton(0.25f, 0.27f, 0.32f, 0.95f);
const Color kGold(1.0f, 0.84f, 0.45f, 1.0f);

// Fixes the size of the menu's and the warning's text buttons at 270 by 96 units. The positions
// passed in below count on that width to keep neighbours apart.
ui::Button* Button(const char* name, Transform* parent, const char* text, const Vector2& at, const Color& colour) {
  return AddMenuButton(name, parent, text, at, colour, Vector2(270, 96));
}
}  // namespace

// Needs a current Engine, as the pointer is dereferenced at once. With withRestart false,
// openWarningButton is not assigned, yet the warning panel and its two buttons are still built and
// linked.
game::PauseWindow* BuildPauseHud(bool isPC, bool withRestart) {
  // Linked before the window's first OnEnable, which adds the buttons' listeners.
  Engine& eng = *Engine::current;
  eng.BeginConstruction();
  GameObject* root = GameObject::Create("Pause HUD");
  root->SetLayer(Layer::UI);
  root->AddComponent<ui::Canvas>()->sortingOrder = 20;  // over the HUD and the death screen
  Transform* top = root->transform();
  auto* window = root->AddComponent<game::PauseWindow>();

  auto* open = AddControl<ui::Button>("PauseButton", top);
  open->SetRect(Vector2(1, 1), Vector2(-540, -70), Vector2(110, 100));
  AddLabel("Text", open->transform(), "II", 56, Vector2(0), Vector2(110, 100))->Stretch();
  open->gameObject()->SetActive(!isPC);  // desktop players have Escape
  window->openButton = open;

  // The menu: a backdrop that swallows every pointer, and the panel on it.
  auto* backdrop = AddControl<ui::Panel>("PauseMenu", top);
  backdrop->Stretch();
  backdrop->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
  backdrop->raycastTarget = true;
  window->pauseWindow = backdrop->gameObject();
  auto* panel = AddControl<ui::Panel>("PausePanel", backdrop->transform());
  panel->SetRect(Vector2(0.5f), Vector2(0), Vector2(960, 680));
  panel->color = kPanel;
  panel->cornerRadius = 18.0f;
  Transform* p = panel->transform();
  AddLabel("Title", p, "Paused", 96, Vector2(0, 250), Vector2(800, 120))->color = kGold;

  AddLabel("SensitivityLabel", p, "Look sensitivity", 40, Vector2(0, 140), Vector2(700, 56));
  auto* slider = AddControl<ui::Slider>("SensitivitySlider", p);
  slider->SetRect(Vector2(0.5f), Vector2(0, 80), Vector2(640, 44));
  window->sensitivitySlider = slider;

  auto* quality = AddControl<ui::Toggle>("QualityToggle", p);
  quality->SetRect(Vector2(0.5f), Vector2(-250, -20), Vector2(60, 60));
  auto* caption = AddControl<ui::Label>("Caption", quality->transform());
  // Anchored to the middle of the toggle's right edge with its own pivot at the left, so the text
  // starts 24 units past the box and runs rightwards.
  caption->SetRect(Vector2(1.0f, 0.5f), Vector2(24, 0), Vector2(560, 60), Vector2(0.0f, 0.5f));
  caption->alignment = ui::TextAnchor::MiddleLeft;
  caption->text = "Low quality (no lamp lights)";
  caption->fontSize = 40;
  window->changeQualityToggle = quality;

  // Half the distance between the outer buttons. With Restart the centres are at -300, 0 and 300,
  // which leaves gaps of 30 between buttons 270 wide; without it, -170 and 170 leave a gap of 70.
  const float side = withRestart ? 300.0f : 170.0f;
  window->closeButton = Button("ResumeButton", p, "Resume", Vector2(-side, -190), Color(0.16f, 0.45f, 0.22f, 0.95f));
  window->quitButton = Button("QuitButton", p, "Quit", Vector2(side, -190), Color(0.50f, 0.16f, 0.13f, 0.95f));
  if (withRestart) window->openWarningButton = Button("PauseRestartButton", p, "Restart", Vector2(0, -190), kButton);

  // The second panel, over the menu: restarting throws the run away.
  auto* warning = AddControl<ui::Panel>("PauseWarning", backdrop->transform());
  warning->Stretch();
  warning->color = Color(0.0f, 0.0f, 0.0f, 0.45f);
  warning->raycastTarget = true;
  auto* box = AddControl<ui::Panel>("WarningPanel", warning->transform());
  box->SetRect(Vector2(0.5f), Vector2(0), Vector2(980, 700));  // covers the menu whole
  // Fully opaque, unlike kPanel, so the menu underneath cannot show through the box.
  box->color = Color(0.16f, 0.08f, 0.06f, 1.0f);
  box->cornerRadius = 18.0f;
  AddLabel("WarningText", box->transform(), "Restart the run?\nThe train, your items and the distance are lost.", 42,
       Vector2(0, 70), Vector2(800, 160));
  window->restartGameButton =
      Button("ConfirmRestartButton", box->transform(), "Restart", Vector2(-170, -110), Color(0.50f, 0.16f, 0.13f, 0.95f));
  window->closeWarningButton = Button("BackButton", box->transform(), "Back", Vector2(170, -110), kButton);
  warning->gameObject()->SetActive(false);
  window->pauseWarningWindow = warning->gameObject();
  eng.EndConstruction();
  return window;
}

}  // namespace content
