// Interface routing cost: a HUD of N controls (buttons with labels in rows over a touch
// panel), two fingers dragging every frame. Compares the per-frame routing and a single
// raycast at two HUD sizes.
#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchPanel.h"
#include "engine/ui/UiModule.h"

namespace {
using engine::Vector2;
namespace ui = engine::ui;

struct Hud {
  // Initialised before the constructor body runs, so an engine already exists when the canvas and
  // controls are created.
  std::unique_ptr<engine::Engine> engine = bench::MakeEngine();
  // Borrowed from the engine, so it is valid only while this Hud lives.
  ui::UiModule* module;
  explicit Hud(int buttons) {
    engine::Log::SetEcho(false);
    module = engine->GetModule<ui::UiModule>();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
    ui::AddControl<ui::TouchPanel>("Look", canvas->transform())->Stretch();
    for (int i = 0; i < buttons; ++i) {
      auto* b = ui::AddControl<ui::Button>("Button", canvas->transform());
      // Twenty to a row, 90 apart across and 60 down: button 299 is column 19, row 14, at (1750,
      // 880).
      b->SetRect(Vector2(0), Vector2(40.0f + static_cast<float>(i % 20) * 90.0f, 40.0f + static_cast<float>(i / 20) * 60.0f),
                 Vector2(80, 50), Vector2(0));
      ui::AddControl<ui::Label>("Text", b->transform())->Stretch();
    }
  }
};

void BM_RouteTwoFingers(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  engine::Input::FeedTouch(1, engine::TouchPhase::Began, Vector2(1900, 1000));
  engine::Input::FeedTouch(2, engine::TouchPhase::Began, Vector2(1850, 1050));
  float x = 0.0f;
  for (auto _ : state) {
    // Runs 1 to 11, then 0, so each frame's positions differ from the last.
    x = x > 10.0f ? 0.0f : x + 1.0f;
    engine::Input::FeedTouch(1, engine::TouchPhase::Moved, Vector2(1900 - x, 1000));
    engine::Input::FeedTouch(2, engine::TouchPhase::Moved, Vector2(1850, 1050 - x));
    // Called directly instead of stepping the engine, which keeps the rest of the frame out of the
    // timing.
    hud.module->BeginFrame();
  }
}
// Each button brings a label, so with the panel these are 101 and 601 controls.
BENCHMARK(BM_RouteTwoFingers)->Arg(50)->Arg(300);

void BM_Raycast(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  // The result is otherwise unused; DoNotOptimize stops the compiler from dropping it.
  for (auto _ : state) benchmark::DoNotOptimize(ui::Raycast(Vector2(1900, 1000)));
}
BENCHMARK(BM_Raycast)->Arg(50)->Arg(300);
}  // namespace

BENCHMARK_MAIN();
