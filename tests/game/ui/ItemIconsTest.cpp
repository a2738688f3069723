// Item icons: drawn once from each item template's own meshes, read from the cache after,
// drawn again for a template whose look changed or when the cache is damaged (the pictures
// themselves are checked with a real GPU in tests/gpu/ItemIconPicturesTest.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Content.h"
#include "content/templates/ItemTemplates.h"
#include "content/ui/ItemIcons.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Color;

// A stand-in for the GPU: fills the cell with the first vertex colour of the item's first
// mesh, so a test can tell which template a cell was drawn from, and counts its calls.
struct CountingPainter {
  int calls = 0;
  content::ItemIconPainter Get() {
    return [this](const std::vector<engine::IconPart>& parts, std::vector<uint8_t>& rgba) {
      ++calls;
      const Color c = parts.front().mesh->colors.empty() ? Color(1.0f) : parts.front().mesh->colors.front();
      rgba.resize(static_cast<size_t>(content::kItemIconSize) * content::kItemIconSize * 4);
      for (size_t i = 0; i < rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(c[k] * 255.0f + 0.5f);
      return true;
    };
  }
};

struct ItemIconsTest : ::testing::Test {
  testing_support::TestEngine t;
  testing_support::TempDir cache;
  CountingPainter painter;
  size_t items = content::ItemTemplateNames().size();

  void SetUp() override {
    content::Register();
    engine::Log::Clear();
  }
  content::ItemIconReport Prepare() { return content::PrepareItemIcons(painter.Get(), cache.path()); }
  // The colour at the middle of a sprite's cell in the atlas.
  static Color Middle(const engine::ui::SpriteRef& s) {
    const engine::Texture& a = *s->texture;
    const engine::Vector2 mid = (s->uvMin + s->uvMax) * 0.5f;
    return a.GetPixel(static_cast<int>(mid.x * float(a.width())), static_cast<int>(mid.y * float(a.height())));
  }
};

TEST_F(ItemIconsTest, DrawnOnceFromTheTemplatesThenReadFromTheCache) {
  const content::ItemIconReport first = Prepare();
  EXPECT_EQ(first.drawn, static_cast<int>(items));
  EXPECT_EQ(first.fromCache, 0);
  EXPECT_TRUE(first.cacheWritten);
  EXPECT_TRUE(std::filesystem::exists(cache.path() + "/atlas.rgba"));
  EXPECT_TRUE(std::filesystem::exists(cache.path() + "/manifest.json"));

  painter.calls = 0;
  const content::ItemIconReport second = Prepare();
  EXPECT_EQ(second.drawn, 0);
  EXPECT_EQ(second.fromCache, static_cast<int>(items));
  EXPECT_EQ(painter.calls, 0);
  EXPECT_FALSE(second.cacheWritten) << "nothing new to write";

  // The gold bar's slot picture is its template's cell, in the gold of its own mesh.
  engine::ui::SpriteRef gold = content::ItemIcon(game::Item::ItemType::ShopItem);
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "Gold Bar icon");
  EXPECT_EQ(gold->texture, content::ItemIconAtlas());
  const Color c = Middle(gold);
  EXPECT_NEAR(c.r, 232 / 255.0f, 0.01f);
  EXPECT_NEAR(c.g, 184 / 255.0f, 0.01f);
  EXPECT_EQ(gold, content::ItemTemplateIcon("Gold Bar"));
  EXPECT_NE(Middle(content::ItemTemplateIcon("Cash Bundle")), c);
  // A type no template has keeps a placeholder of its own.
  engine::ui::SpriteRef remains = content::ItemIcon(game::Item::ItemType::EnemyItem);
  EXPECT_EQ(remains->name, "EnemyItem icon");
  EXPECT_FALSE(remains->texture);
}

TEST_F(ItemIconsTest, ATemplateWhoseLookChangesIsDrawnAgainAlone) {
  Prepare();
  const engine::Template original = engine::Templates::Find("Gold Bar");
  // The same bar, painted silver.
  engine::Templates::Register("Gold Bar", [build = original.build](engine::GameObject& root) {
    build(root);
    auto* r = root.GetComponent<engine::MeshRenderer>();
    r->mesh = engine::MeshBuilder::Box({0.28f, 0.09f, 0.12f}, Color(0.75f, 0.75f, 0.78f, 1.0f));
  });
  painter.calls = 0;
  const content::ItemIconReport changed = Prepare();
  engine::Templates::Register("Gold Bar", original.build);
  EXPECT_EQ(changed.drawn, 1);
  EXPECT_EQ(changed.fromCache, static_cast<int>(items) - 1);
  EXPECT_TRUE(changed.cacheWritten);
  EXPECT_NEAR(Middle(content::ItemTemplateIcon("Gold Bar")).b, 0.78f, 0.01f);

  // Back to gold: drawn again, once.
  EXPECT_EQ(Prepare().drawn, 1);
  EXPECT_EQ(Prepare().drawn, 0);
}

TEST_F(ItemIconsTest, ADamagedCacheIsReportedAndDrawnAfresh) {
  struct Damage {
    const char* what;
    std::function<void(const std::string& dir)> apply;
  };
  const Damage damages[] = {
      {"atlas cut short", [](const std::string& d) { std::filesystem::resize_file(d + "/atlas.rgba", 1000); }},
      {"a byte of the atlas flipped",
       [](const std::string& d) {
         std::fstream f(d + "/atlas.rgba", std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(5000);
         f.put('\x7f');
       }},
      {"atlas gone", [](const std::string& d) { std::filesystem::remove(d + "/atlas.rgba"); }},
      {"manifest not JSON",
       [](const std::string& d) {
         std::string err;
         engine::Files::WriteAtomically(d + "/manifest.json", "{\"width\": 5", &err);
       }},
      {"manifest without its fields",
       [](const std::string& d) {
         std::string err;
         engine::Files::WriteAtomically(d + "/manifest.json", "{}", &err);
       }},
  };
  for (const Damage& d : damages) {
    Prepare();
    d.apply(cache.path());
    engine::Log::Clear();
    const content::ItemIconReport r = Prepare();
    EXPECT_TRUE(r.cacheDamaged) << d.what;
    EXPECT_EQ(r.drawn, static_cast<int>(items)) << d.what;
    EXPECT_TRUE(r.cacheWritten) << d.what;
    EXPECT_TRUE(engine::Log::Contains("Icons: the icon cache is damaged")) << d.what;
    const content::ItemIconReport after = Prepare();
    EXPECT_FALSE(after.cacheDamaged) << d.what << ": the rewritten cache reads back";
    EXPECT_EQ(after.fromCache, static_cast<int>(items)) << d.what;
  }
}

TEST_F(ItemIconsTest, WithoutAGpuOrCacheNothingIsDrawnOrWritten) {
  const content::ItemIconReport r = content::PrepareItemIcons({}, cache.path());
  EXPECT_EQ(r.drawn, 0);
  EXPECT_EQ(r.missing, static_cast<int>(items));
  EXPECT_FALSE(r.cacheWritten);
  EXPECT_FALSE(std::filesystem::exists(cache.path() + "/manifest.json"));
  // A headless run with a cache from an earlier windowed one reads it.
  Prepare();
  const content::ItemIconReport headless = content::PrepareItemIcons({}, cache.path());
  EXPECT_EQ(headless.fromCache, static_cast<int>(items));
}

}  // namespace
