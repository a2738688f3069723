/*
 * Builds the overlay for the end of a run and returns the provider that holds its countdown label,
 * panel, score text and buttons. The label and the panel start switched off, while the provider
 * sits on the root, which stays active. A separate script command fills the tank of whichever
 * train the scene has.
 */
#include "content/scenes/EndZoneHud.h"

#include "content/scenes/MenuControls.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/flow/EndZonePanelProvider.h"
#include "game/train/Train.h"

namespace content {
using namespace engine;
using engine::ui::AddControl;

namespace {
// Two of these stand 400 apart, at -200 and 200, so a width of 340 leaves a gap of 60.
const Vector2 kButtonSize(340, 96);
}  // namespace

// The train is looked up each time the command runs, not when it is registered, so registration
// may come before any scene is built. Without a train the command logs a warning and changes
// nothing.
void RegisterEndZoneCommands() {
  // fuel N: adds N litres to the tank, no more than it holds (as a coal shovel does).
  ScriptedInput::RegisterCommand("fuel", {ScriptArg::Number(0, 1e6)}, [](const ScriptArgs& a) {
    game::Train* train = game::Train::instance;
    if (!train) return Log::Warning("fuel: there is no train in this scene");
    train->AddFuel(static_cast<float>(a.Number(0)));
  });
}

game::EndZonePanelProvider* BuildEndZoneHud() {
  GameObject* root = GameObject::Create("End Zone HUD");
  root->SetLayer(Layer::UI);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = 12;  // over the vitals and the items: the end panel covers the run
  Transform* top = root->transform();

  auto* timer = AddLabel("TimerText", top, "", 96);
  timer->SetRect(Vector2(0.5f, 1.0f), Vector2(0, -230), Vector2(600, 120));
  timer->color = Color(1.0f, 0.82f, 0.3f, 1.0f);
  timer->raycastTarget = false;
  timer->gameObject()->SetActive(false);

  auto* panel = AddControl<ui::Panel>("EndPanel", top);
  panel->Stretch();
  panel->color = Color(0.02f, 0.04f, 0.06f, 0.8f);
  panel->raycastTarget = true;  // swallows every pointer below it
  Transform* p = panel->transform();
  auto* title = AddLabel("Title", p, "You reached the end of the line", 96);
  title->SetRect(Vector2(0.5f), Vector2(0, 250), Vector2(1600, 140));
  title->color = Color(0.95f, 0.85f, 0.45f, 1.0f);
  auto* score = AddLabel("ScoreText", p, "Score: 0", 64);
  score->SetRect(Vector2(0.5f), Vector2(0, 120), Vector2(1200, 90));

  auto* provider = root->AddComponent<game::EndZonePanelProvider>();
  provider->panel = panel->gameObject();
  provider->timerText = timer;
  provider->scoreText = score;
  provider->restartButton = AddMenuButton("NewRunButton", p, "New run", Vector2(-200, -60), Color(0.16f, 0.45f, 0.22f, 0.95f), kButtonSize);
  provider->lobbyButton = AddMenuButton("EndLobbyButton", p, "Lobby", Vector2(200, -60), Color(0.25f, 0.27f, 0.32f, 0.95f), kButtonSize);
  // Hidden last, once its children exist and the provider refers to them.
  panel->gameObject()->SetActive(false);
  return provider;
}

}  // namespace content
