// Item icons drawn with a real GL context (SDL's offscreen driver): each picture shows its
// item, in the item's own colours, cut out on a transparent ground.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/Content.h"
#include "content/templates/ItemTemplates.h"
#include "content/ui/ItemIcons.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineAssembly.h"
#include "engine/platform/Platform.h"
#include "tests/support/TestEngine.h"

// The GL driver keeps a few allocations for the life of the process, which the leak
// checker would report; everything else is still checked by the address sanitizer.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
using engine::Color;

// With a real GL context: the pictures show the items. Skipped where no GL can be had.
TEST(ItemIconsOnTheGpu, EachIconIsItsItemOnATransparentGround) {
  // SDL's offscreen driver (set by the test program's environment) needs no X server.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The game's own windowed assembly, its store in a temporary folder.
  engine::Log::SetEcho(false);
  testing_support::TempDir store;
  engine::EngineSetup setup;
  setup.window = true;
  setup.audio.output = engine::AudioModule::Output::Loopback;
  std::unique_ptr<engine::Engine> e = engine::AssembleEngine(std::move(setup));
  engine::KeyValueStore::Open(store.path());
  struct CloseStore {
    ~CloseStore() { engine::KeyValueStore::Close(); }
  } closeStore;
  content::Register();
  auto* window = e->GetModule<engine::Platform>();
  engine::WindowOptions o;
  o.width = 320;
  o.height = 240;
  if (!window->Open(o)) GTEST_SKIP() << "no GL context here";
  const content::ItemIconReport r = content::PrepareItemIcons();  // cached beside the test's store
  EXPECT_EQ(r.drawn, static_cast<int>(content::ItemTemplateNames().size()));

  struct Expect {
    const char* name;
    Color hue;  // the colour most of the picture has (normalised)
  };
  const Expect expects[] = {{"Gold Bar", Color(232, 184, 48, 255) / 255.0f}, {"Cash Bundle", Color(96, 150, 88, 255) / 255.0f},
                            {"Bag", Color(120, 86, 52, 255) / 255.0f}, {"Lamp", Color(255, 226, 140, 255) / 255.0f}};
  for (const Expect& e : expects) {
    engine::ui::SpriteRef s = content::ItemTemplateIcon(e.name);
    ASSERT_TRUE(s && s->texture == content::ItemIconAtlas()) << e.name;
    const engine::Texture& a = *s->texture;
    const int x0 = static_cast<int>(s->uvMin.x * float(a.width()) + 0.5f), y0 = static_cast<int>(s->uvMin.y * float(a.height()) + 0.5f);
    const int n = content::kItemIconSize;
    int opaque = 0, near = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const Color p = a.GetPixel(x0 + x, y0 + y);
        if (p.a < 0.9f) continue;
        ++opaque;
        // Lit, so brighter or darker than the vertex colour, but of its hue.
        const engine::Vector3 v = glm::normalize(engine::Vector3(p) + 1e-3f), w = glm::normalize(engine::Vector3(e.hue));
        near += glm::dot(v, w) > 0.985f;
      }
    EXPECT_GT(opaque, n * n / 12) << e.name << " is too small in its cell";
    EXPECT_LT(opaque, n * n * 9 / 10) << e.name << " fills its cell";
    EXPECT_GT(near, opaque / 3) << e.name << ": the picture is not of the item's colour";
    for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
      EXPECT_LT(a.GetPixel(x0 + x, y0 + y).a, 0.05f) << e.name << ": the ground is not transparent";
  }
  window->Close();
}

}  // namespace
