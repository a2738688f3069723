// Renderer benchmarks.
//   BM_RailAndProps: collecting, culling and batching 5000 rail pieces and 300 props
//     headless; counters report the draw calls with and without instancing.
//   BM_Frame/Empty and BM_Frame/Showcase: whole windowed frames (vsync off) of an empty
//     scene and of the showcase; run under Xvfb and compare the two medians of one run.
//     Skipped without a display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextureBuilder.h"

using namespace engine;

namespace {

// A line of track as the world streams it: each rail piece is a sleeper and two rail
// lengths (three renderers), 1.25 units apart; props of ten kinds in two materials beside it.
void BuildTrack() {
  const MeshPtr sleeper = MeshBuilder::Box({2.6f, 0.16f, 0.3f});
  const MeshPtr rail = MeshBuilder::Box({0.1f, 0.14f, 1.25f});
  const MaterialPtr wood = Material::Create(), steel = Material::Create();
  wood->SetMainTexture(TextureBuilder::Planks(32, Color(0.7f, 0.5f, 0.3f, 1)));
  for (int i = 0; i < 5000; ++i) {
    GameObject* piece = GameObject::Create("Rail Piece");
    piece->transform()->SetPosition(Vector3(0, 0, 1.25f * static_cast<float>(i)));
    piece->AddComponent<MeshRenderer>(sleeper, wood);
    for (float x : {-0.72f, 0.72f}) {
      GameObject* r = GameObject::Create("Rail", piece->transform());
      r->transform()->SetLocalPosition(Vector3(x, 0.15f, 0));
      r->AddComponent<MeshRenderer>(rail, steel);
    }
  }
  std::vector<MeshPtr> kinds;
  for (int k = 0; k < 10; ++k)
    kinds.push_back(k % 2 ? MeshBuilder::Box(Vector3(1.0f + 0.2f * static_cast<float>(k)))
                          : MeshBuilder::Cylinder(0.5f, 1.0f + 0.3f * static_cast<float>(k), 8));
  const MaterialPtr propMats[2] = {Material::Create(), Material::Create()};
  for (int i = 0; i < 300; ++i) {
    GameObject* g = GameObject::Create("Prop");
    g->transform()->SetPosition(Vector3(i % 2 ? 6.0f : -6.0f, 0.5f, 20.0f * static_cast<float>(i)));
    auto* r = g->AddComponent<MeshRenderer>(kinds[static_cast<size_t>(i % 10)], propMats[i % 2]);
    r->cullDistance = 400;
  }
  GameObject* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(Vector3(0, 3, -5));
  cam->AddComponent<Camera>()->farClipPlane = 1000;
  GameObject::Create("Sun")->AddComponent<Light>();
}

void BM_RailAndProps(benchmark::State& state) {
  Log::SetEcho(false);
  auto assembled = bench::MakeEngine();
  Engine& eng = *assembled;
  auto* render = eng.GetModule<RenderModule>();
  SceneManager::RegisterScene("BenchTrack", BuildTrack);
  eng.LoadSceneNow("BenchTrack");
  eng.Step(1.0 / 60);
  render->instancing = false;
  eng.Step(1.0 / 60);
  const int without = render->lastFrame().drawCalls;
  render->instancing = true;
  for (auto _ : state) render->Render();
  state.counters["drawCalls"] = render->lastFrame().drawCalls;
  state.counters["drawCallsUninstanced"] = without;
  state.counters["triangles"] = render->lastFrame().triangles;
  state.counters["culled"] = render->lastFrame().culled;
  if (render->lastFrame().drawCalls > 60) state.SkipWithError("more than 60 draw calls with instancing");
}
BENCHMARK(BM_RailAndProps)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state, const char* scene) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Log::SetEcho(false);
  content::Register();
  SceneManager::RegisterScene("BenchEmpty", [] {
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
  });
  auto assembled = bench::MakeEngine(true);
  Engine& eng = *assembled;
  auto* window = eng.GetModule<Platform>();
  WindowOptions o;
  o.vsync = false;
  // A virtual X server now and then refuses a new window right after the last one closed.
  bool open = false;
  for (int attempt = 0; attempt < 3 && !open; ++attempt) open = window->Open(o);
  if (!open) {
    const auto& lines = Log::Lines();
    std::fprintf(stderr, "bench_render: %s\n", lines.empty() ? "cannot open a window" : lines.back().text.c_str());
    state.SkipWithError("cannot open a window");
    return;
  }
  eng.LoadSceneNow(scene);
  for (int i = 0; i < 10; ++i) eng.Step(1.0 / 60);  // shaders, uploads, first particles
  for (auto _ : state) eng.Step(1.0 / 60);
}
BENCHMARK_CAPTURE(BM_Frame, Empty, "BenchEmpty")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_Frame, Showcase, "Showcase")->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
