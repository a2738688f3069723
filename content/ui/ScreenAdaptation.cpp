/*
 * Creates the object that holds the screen manager and, if the flag is already set, builds the
 * frame-rate readout on the same object. The flag is read only while AddScreenManager runs, so
 * ShowFrameRate has to come first; changing it later leaves objects already built as they are.
 */
#include "content/ui/ScreenAdaptation.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/ui/AdaptiveUI.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/FPSDisplay2.h"
#include "game/ui/ScreenManager.h"

namespace content {
namespace {
bool g_showFrameRate = false;
}

void ShowFrameRate(bool show) { g_showFrameRate = show; }
bool frameRateShown() { return g_showFrameRate; }

void AddScreenManager() {
  engine::GameObject* g = engine::GameObject::Create("ScreenManager");
  g->AddComponent<game::ScreenManager>();
  // Without the overlay the object gets no canvas either.
  if (!g_showFrameRate) return;
  g->AddComponent<engine::ui::Canvas>()->sortingOrder = 30;
  auto* back = engine::ui::AddControl<engine::ui::Panel>("FPS Back", g->transform());
  back->SetRect({0.0f, 1.0f}, {30, -90}, {380, 170}, {0.0f, 1.0f});
  back->color = engine::Color(0.0f, 0.0f, 0.0f, 0.55f);
  back->cornerRadius = 10.0f;
  back->gameObject()->AddComponent<game::AdaptiveUI>();
  auto* label = engine::ui::AddControl<engine::ui::Label>("FPSText", back->transform());
  label->Stretch({14, 8, 8, 8});
  label->fontSize = 30.0f;
  label->alignment = engine::ui::TextAnchor::UpperLeft;
  // Needs the label built above, since the display is handed a pointer to it.
  g->AddComponent<game::FPSDisplay2>()->_FPSText = label;
}

}  // namespace content
