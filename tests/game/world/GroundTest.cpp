#include "content/world/Ground.h"

#include <gtest/gtest.h>

#include <set>

#include "content/Content.h"
#include "content/world/GroundSegment.h"
#include "content/world/RegionFog.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/player/Player.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using content::GroundKind;
using content::RegionBlend;
using content::TracksideKind;
using engine::GameObject;
using engine::Vector3;
constexpr float kSpan = 10000.0f, kEnd = 30000.0f;

TEST(GroundVariants, ChosenByPlaceAndSeedNeverTwiceInARow) {
  for (uint32_t seed : {0u, 1u, 7u, 123456789u}) {
    std::set<int> used;
    for (int64_t i = -60; i <= 60; ++i) {
      const int v = content::GroundVariant(i, seed);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, content::kGroundVariants);
      EXPECT_EQ(v, content::GroundVariant(i, seed)) << "the same place and seed, another variant";
      if (i > -60) {
        EXPECT_NE(v, content::GroundVariant(i - 1, seed)) << "segment " << i << " seed " << seed;
      }
      used.insert(v);
    }
    EXPECT_EQ(used.size(), size_t(content::kGroundVariants)) << "seed " << seed << " leaves variants unused";
  }
  // Another seed lays another line.
  int differ = 0;
  for (int64_t i = 0; i < 60; ++i) differ += content::GroundVariant(i, 1) != content::GroundVariant(i, 2);
  EXPECT_GT(differ, 40);
}

TEST(GroundRegions, ChangeAtTheSaveZonesBlendingAcrossTheirSegment) {
  struct Case {
    float z;
    int from, to;
    float tMin, tMax;
  } cases[] = {
      {-800, 0, 0, 0, 0},     {0, 0, 0, 0, 0},        {9749, 0, 0, 0, 0},    {9800, 0, 1, 0.0f, 0.2f},
      {10000, 0, 1, 0.5f, 0.5f}, {10240, 0, 1, 0.99f, 1}, {10260, 1, 1, 0, 0}, {15000, 1, 1, 0, 0},
      {20000, 1, 2, 0.5f, 0.5f}, {25000, 2, 2, 0, 0},  {30000, 2, 2, 0, 0},   {90000, 2, 2, 0, 0},
  };
  for (const Case& c : cases) {
    const RegionBlend b = content::RegionAt(c.z, kSpan, content::kGroundLength);
    EXPECT_EQ(b.from, c.from) << "z " << c.z;
    EXPECT_EQ(b.to, c.to) << "z " << c.z;
    EXPECT_GE(b.t, c.tMin - 1e-4f) << "z " << c.z;
    EXPECT_LE(b.t, c.tMax + 1e-4f) << "z " << c.z;
  }
  // The ground segments: only the one holding a save zone between two regions blends.
  struct Seg {
    float centre;
    int from, to;
  } segs[] = {{-500, 0, 0}, {0, 0, 0}, {9500, 0, 0}, {10000, 0, 1}, {10500, 1, 1},
              {20000, 1, 2}, {20500, 2, 2}, {30000, 2, 2}, {40000, 2, 2}};
  for (const Seg& s : segs) {
    const RegionBlend b = content::SegmentRegions(s.centre, content::kGroundLength, kSpan);
    EXPECT_EQ(b.from, s.from) << "segment at " << s.centre;
    EXPECT_EQ(b.to, s.to) << "segment at " << s.centre;
  }
}

// Any segment meets any other without a step: every kind comes down to the valley's own
// profile at both of its ends (and its drawn mesh too).
TEST(GroundShapes, EveryKindMeetsTheValleyProfileAtBothEnds) {
  std::vector<GroundKind> kinds;
  for (int r = 0; r < content::kRegionCount; ++r)
    for (int v = 0; v < content::kGroundVariants; ++v) {
      kinds.push_back({{r, r, 0}, v});
      if (r + 1 < content::kRegionCount) kinds.push_back({{r, r + 1, 0}, v});
    }
  for (const GroundKind& k : kinds)
    for (float x : {-420.0f, -140.0f, -36.0f, -12.0f, 0.0f, 8.0f, 18.0f, 86.0f, 260.0f})
      for (float z : {-250.0f, 250.0f})
        ASSERT_NEAR(content::GroundHeight(k, x, z), content::ValleyProfile(x), 1e-3f)
            << "regions " << k.regions.from << "-" << k.regions.to << " variant " << k.variant << " x " << x << " z " << z;
  // The track bed is flat wherever the segment is, cuttings included.
  for (const GroundKind& k : kinds)
    for (float z : {-200.0f, 0.0f, 120.0f}) ASSERT_NEAR(content::GroundHeight(k, 3.0f, z), 0.0f, 1e-4f);
  // Some variants run in a cutting: the bank 15 m out stands high mid-segment.
  int cuttings = 0;
  for (int v = 0; v < content::kGroundVariants; ++v) cuttings += content::GroundHeight({{1, 1, 0}, v}, 15.0f, 0.0f) > 4.0f;
  EXPECT_GT(cuttings, 2);
  EXPECT_LT(cuttings, content::kGroundVariants);
}

TEST(GroundShapes, TheRegionsLookApart) {
  // The average colour of each region's ground differs clearly from the others'.
  std::vector<engine::Color> mean;
  for (int r = 0; r < content::kRegionCount; ++r) {
    engine::Color sum(0.0f);
    const engine::Mesh& m = *content::GroundShapeOf({{r, r, 0}, 0}).mesh;
    for (const engine::Color& c : m.colors) sum += c;
    mean.push_back(sum / float(m.colors.size()));
  }
  for (int a = 0; a < content::kRegionCount; ++a)
    for (int b = a + 1; b < content::kRegionCount; ++b)
      EXPECT_GT(glm::length(Vector3(mean[size_t(a)]) - Vector3(mean[size_t(b)])), 0.08f) << a << " vs " << b;
}

// A stop's yard beside its platform (where the shop and the sell zones stand) has no
// trees or fences; elsewhere the meadows have their fences along the line.
TEST(GroundShapes, AStopKeepsItsYardClear) {
  auto standing = [](const GroundKind& k) {
    int n = 0;
    const engine::Mesh& m = *content::GroundShapeOf(k).mesh;
    for (const Vector3& v : m.positions)
      // (a crown standing just outside may reach a few metres in)
      n += std::abs(v.x) < 39.0f && v.z > -74.0f && v.z < 34.0f && v.y > content::GroundHeight(k, v.x, v.z) + 0.5f;
    return n;
  };
  int fenced = 0;
  for (int r = 0; r < content::kRegionCount; ++r)
    for (int v = 0; v < content::kGroundVariants; ++v) {
      EXPECT_EQ(standing({{r, r, 0}, v, true}), 0) << "region " << r << " variant " << v;
      if (r == 0) fenced += standing({{r, r, 0}, v, false}) > 0;
    }
  EXPECT_GT(fenced, 3);
  EXPECT_TRUE(content::GroundKindAt(0.0f, kSpan, 1).stop);
  EXPECT_TRUE(content::GroundKindAt(20000.0f, kSpan, 1).stop);
  EXPECT_FALSE(content::GroundKindAt(500.0f, kSpan, 1).stop);
}

TEST(Trackside, SignalsAndCrossingsKeepClearOfStopsAndTheStation) {
  int signals = 0, crossings = 0, km = 0;
  for (int i = -4; i <= 64; ++i) {
    const float c = float(i) * content::kGroundLength;
    const TracksideKind k = content::TracksideKindAt(c, kSpan, kEnd, 99);
    const bool stop = std::abs(std::remainder(c, kSpan)) < content::kGroundLength;
    if (stop || c > kEnd - 2.0f * content::kGroundLength) {
      EXPECT_FALSE(k.signal) << c;
      EXPECT_FALSE(k.crossing) << c;
    }
    EXPECT_EQ(k.kmPost, i % 2 == 0) << c;
    // The station's distance post is left out, and those at the stops.
    EXPECT_EQ(k.skipPosts != 0, c == kEnd || std::remainder(c, kSpan) == 0.0f) << c;
    signals += k.signal;
    crossings += k.crossing;
    km += k.kmPost;
    EXPECT_EQ(k, content::TracksideKindAt(c, kSpan, kEnd, 99));
  }
  // The rhythm: a signal or a crossing every few kilometres.
  EXPECT_GE(signals, 6);
  EXPECT_GE(crossings, 4);
  EXPECT_EQ(km, 35);
}

// The real ground template streamed by the generator: each segment takes the kind of its
// place, kinds share their meshes, and the same seed lays the same line.
struct GroundStreamFixture : ::testing::Test {
  testing_support::TestEngine t;
  game::WorldGenerator* world = nullptr;
  game::Player* player = nullptr;
  void SetUp() override {
    content::Register();
    player = GameObject::Create("Player")->AddComponent<game::Player>();
    world = GameObject::Create("World")->AddComponent<game::WorldGenerator>();
    world->groundTemplate = &engine::Templates::Find("Ground");
    world->config.generateDistance = 300.0f;
    world->config.saveZoneBounds = kSpan;
    world->config.endZonePosition = kEnd;
  }
  // The mesh names of the segments placed while the player walks from 9000 to 11000.
  std::vector<std::string> Walk() {
    std::vector<std::string> names;
    for (float z = 9000.0f; z <= 11000.0f; z += 100.0f) {
      player->transform()->SetPosition({0, 0, z});
      t.Frames(2);
    }
    for (const game::PlacedSegment& s : world->ground) {
      if (s.position.z < 8500.0f) continue;
      auto* seg = s.object->GetComponent<content::GroundSegment>();
      EXPECT_EQ(seg->kind, content::GroundKindAt(s.position.z, kSpan, content::LineSeed()));
      EXPECT_EQ(s.object->GetComponent<engine::MeshRenderer>()->mesh, content::GroundShapeOf(seg->kind).mesh);
      names.push_back(s.object->GetComponent<engine::MeshRenderer>()->mesh->name);
    }
    return names;
  }
};

TEST_F(GroundStreamFixture, SegmentsTakeTheKindOfTheirPlace) {
  content::SetLineSeed(5);
  player->transform()->SetPosition({0, 0, 9000});
  t.Frames(3);
  const std::vector<std::string> names = Walk();
  ASSERT_GE(names.size(), 5u);
  // The segment at the save zone blends meadows into forest; the others are one region.
  for (const game::PlacedSegment& s : world->ground) {
    if (s.position.z < 8500.0f) continue;
    const std::string& n = s.object->GetComponent<engine::MeshRenderer>()->mesh->name;
    if (s.position.z == kSpan) EXPECT_NE(n.find("meadows to forest"), std::string::npos) << n;
    else if (s.position.z < kSpan) EXPECT_EQ(n.find("forest"), std::string::npos) << n;
    else EXPECT_NE(n.find("forest"), std::string::npos) << n;
    // Only the stops' segments keep their yards clear.
    EXPECT_EQ(n.find(" stop") != std::string::npos, s.position.z == kSpan) << n;
    // Every segment has its trackside.
    auto* side = s.object->transform()->Find("Trackside");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->gameObject()->GetComponent<engine::MeshRenderer>()->mesh);
  }
}

// What the scene prepares while it loads is what the segments then stream in with: every
// segment's collision mesh is one of the prepared ones, none is built in its frame.
TEST_F(GroundStreamFixture, SegmentsStreamInWithTheShapesPreparedAtLoad) {
  content::SetLineSeed(9);
  const auto prepared = content::PrepareGroundShapes(8000.0f, 12000.0f, 500.0f, kSpan, content::LineSeed());
  const std::set<const engine::CollisionMesh*> ready = [&] {
    std::set<const engine::CollisionMesh*> r;
    for (const auto& m : prepared) r.insert(m.get());
    return r;
  }();
  EXPECT_GE(ready.size(), 3u);  // the regions either side of the stop, and the stop
  player->transform()->SetPosition({0, 0, 9000});
  t.Frames(3);
  Walk();
  int checked = 0;
  for (const game::PlacedSegment& s : world->ground) {
    if (s.position.z < 8500.0f || s.position.z > 11500.0f) continue;
    auto* collider = s.object->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(ready.count(collider->mesh.get())) << "segment at " << s.position.z << " built its own shape";
    ++checked;
  }
  EXPECT_GE(checked, 5);
}

// The tint is laid over the cycle's colour once, not again every frame, and follows a new
// colour the cycle sets.
TEST(RegionFogTest, TintsTheCyclesFogOnceAndFollowsItsChanges) {
  testing_support::TestEngine t;
  auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
  GameObject::Create("Region Fog")->AddComponent<content::RegionFog>();
  using engine::RenderSettings;
  const engine::Color base(0.8f, 0.8f, 0.8f, 1.0f);
  RenderSettings::fogColor = base;
  player->transform()->SetPosition({0, 0, 25000});
  const engine::Color tint = content::Regions()[2].fogTint;
  for (int i = 0; i < 5; ++i) {
    t.Frames(1);
    EXPECT_NEAR(RenderSettings::fogColor.b, base.b * tint.b, 1e-5f) << "frame " << i;
  }
  const engine::Color night(0.2f, 0.3f, 0.4f, 1.0f);
  RenderSettings::fogColor = night;
  t.Frames(2);
  EXPECT_NEAR(RenderSettings::fogColor.b, night.b * tint.b, 1e-5f);
  // Back in the meadows the meadows' own tint.
  player->transform()->SetPosition({0, 0, 2000});
  t.Frames(1);
  EXPECT_NEAR(RenderSettings::fogColor.b, night.b * content::Regions()[0].fogTint.b, 1e-5f);
}

}  // namespace
