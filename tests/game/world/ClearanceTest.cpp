// The line's scenery keeps out of the buildings: the baked trees and fences out of the strip
// where line buildings stand and out of the event buildings' places, and the props out of
// the footprints of the buildings placed beside them.
#include "content/world/Clearance.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/config/LineContent.h"
#include "content/world/Ground.h"
#include "engine/core/Template.h"
#include "game/player/Player.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using content::GroundKind;
using content::LineClearance;
using engine::GameObject;
using engine::Vector3;
constexpr float kSpan = 10000.0f;

// Puts a clearance in force for one test and the default back after it.
struct ClearanceScope {
  explicit ClearanceScope(LineClearance c) { content::SetLineClearance(std::move(c)); }
  ~ClearanceScope() { content::SetLineClearance({}); }
};

// Vertices of a kind's ground mesh standing above its terrain (trees, rocks, fences) where `where` holds.
template <class F>
int Standing(const GroundKind& k, F where) {
  int n = 0;
  for (const Vector3& v : content::GroundShapeOf(k).mesh->positions)
    n += v.y > content::GroundHeight(k, v.x, v.z) + 0.5f && where(v);
  return n;
}

TEST(GroundClearance, BakedTreesAndFencesKeepOutOfTheBuildingStripAndTheEventLots) {
  LineClearance c;
  c.bandNear = 6.0f;
  c.bandFar = 25.0f;
  c.lots.push_back({34.0f, 4600.0f, 23.0f});
  {
    // Without a clearance the forest's trees come close to the line.
    ClearanceScope none(LineClearance{});
    int forestNear = 0;
    for (int v = 0; v < content::kGroundVariants; ++v)
      forestNear += Standing({{1, 1, 0}, v}, [&](const Vector3& p) { return c.InBand(p.x); });
    EXPECT_GT(forestNear, 100);
  }
  ClearanceScope scope(c);
  EXPECT_EQ(content::FenceX(), 26.5f);
  int fenced = 0;
  for (int r = 0; r < content::kRegionCount; ++r)
    for (int v = 0; v < content::kGroundVariants; ++v) {
      const GroundKind k{{r, r, 0}, v};
      // (a crown standing just beyond may reach a few metres in)
      EXPECT_EQ(Standing(k, [&](const Vector3& p) { return std::abs(p.x) > 6.0f && std::abs(p.x) < 20.5f; }), 0)
          << "region " << r << " variant " << v;
      if (r != 0) continue;
      // The meadows' fences stand behind the strip: posts and rails at fence height on the line.
      const int onFence = Standing(k, [&](const Vector3& p) {
        return std::abs(std::abs(p.x) - 26.5f) < 0.1f && p.y < content::GroundHeight(k, p.x, p.z) + 1.4f;
      });
      // (a side's fence is a thousand and more such vertices; a bush's edge may add a few)
      EXPECT_EQ(onFence > 500, content::FenceSides(k) != 0) << "variant " << v << ": " << onFence;
      fenced += onFence > 500;
    }
  EXPECT_GT(fenced, 3);
  // The segment holding the fort's place (and its neighbour, which the lot reaches into
  // only when it is that close to the edge) leave the place open.
  const GroundKind lot = content::GroundKindAt(4500.0f, kSpan, 1);
  ASSERT_GT(lot.lotRadius, 0.0f);
  EXPECT_EQ(lot.lotX, 34.0f);
  EXPECT_EQ(lot.lotZ, 100.0f);
  EXPECT_EQ(content::GroundKindAt(5000.0f, kSpan, 1).lotRadius, 0.0f);
  EXPECT_EQ(Standing(lot, [](const Vector3& p) { return glm::length(engine::Vector2(p.x - 34.0f, p.z - 100.0f)) < 21.0f; }), 0);
}

TEST(GroundClearance, TheStripComesFromWhereTheGeneratorPlacesBuildings) {
  game::WorldGeneratorConfig world;
  world.buildings.minSpawnX = 14.0f;
  world.buildings.maxSpawnX = 17.0f;
  content::LineContentConfig line;
  const LineClearance none = content::ClearanceFor(world, line);
  EXPECT_FALSE(none.InBand(15.0f)) << "no building templates: nothing to keep clear";
  line.buildings = {"Farmhouse"};
  line.eventBuildings.push_back({4600.0f, 34.0f, 20, {"Fort"}});
  const LineClearance c = content::ClearanceFor(world, line);
  EXPECT_EQ(c.bandNear, 14.0f - content::kBuildingReach);
  EXPECT_EQ(c.bandFar, 17.0f + content::kBuildingReach);
  for (float x : {-15.0f, 15.0f, 7.0f, -24.0f}) EXPECT_TRUE(c.InBand(x)) << x;
  for (float x : {0.0f, 5.5f, 25.5f, -40.0f}) EXPECT_FALSE(c.InBand(x)) << x;
  ASSERT_EQ(c.lots.size(), 1u);
  EXPECT_EQ(c.lots[0].z, 4600.0f);
}

struct PropsClearance : ::testing::Test {
  testing_support::TestEngine t;
  game::WorldGenerator* world = nullptr;
  content::SceneryClearance* clearance = nullptr;
  void SetUp() override {
    content::Register();
    GameObject::Create("Player")->AddComponent<game::Player>();
    GameObject* w = GameObject::Create("World");
    world = w->AddComponent<game::WorldGenerator>();
    world->config.generateDistance = 300.0f;
    world->config.saveZoneBounds = kSpan;
    clearance = w->AddComponent<content::SceneryClearance>();
    clearance->world = world;
  }
  // A container at z holding the named templates at their places and turns.
  GameObject* Container(std::vector<game::PlacedSegment>& list, float z,
                        std::vector<std::tuple<const char*, Vector3, float>> what) {
    GameObject* c = GameObject::Create("Container");
    c->transform()->SetPosition({0, 0, z});
    for (auto& [name, at, yaw] : what)
      engine::Instantiate(engine::Templates::Find(name), at, engine::EulerToQuaternion({0, yaw, 0}), c->transform());
    list.push_back({c, {0, 0, z}});
    return c;
  }
  bool Active(GameObject* container, size_t i) { return container->transform()->children()[i]->gameObject()->activeSelf(); }
};

TEST_F(PropsClearance, PropsInABuildingOrItsPorchGoWhetherPlacedBeforeOrAfterIt) {
  // Props first: a rock on the farmhouse's floor, a bush on its porch (the porch faces the
  // line: the house at x 15 turned -90), a fence well in front, a tree well behind.
  GameObject* props = Container(world->smallPropsCont, 100.0f,
                                {{"Rock", {15.0f, 0, 101.0f}, 0.0f},
                                 {"Bush", {10.0f, 0, 99.0f}, 0.0f},
                                 {"Fence", {5.0f, 0, 100.0f}, 90.0f},
                                 {"Pine Tree", {30.0f, 0, 100.0f}, 0.0f}});
  t.Frames(1);
  EXPECT_EQ(clearance->cleared, 0);
  Container(world->buildingCont, 100.0f, {{"Farmhouse", {15.0f, 0, 100.0f}, -90.0f}});
  t.Frames(1);
  EXPECT_EQ(clearance->footprints().size(), 1u);
  EXPECT_FALSE(Active(props, 0)) << "the rock in the room";
  EXPECT_FALSE(Active(props, 1)) << "the bush on the porch";
  EXPECT_TRUE(Active(props, 2)) << "the fence in front";
  EXPECT_TRUE(Active(props, 3)) << "the tree behind";
  // Props placed after the building meet it too.
  GameObject* later = Container(world->bigPropsCont, 120.0f, {{"Oak Tree", {16.0f, 0, 98.0f}, 0.0f}, {"Oak Tree", {40.0f, 0, 98.0f}, 0.0f}});
  t.Frames(1);
  EXPECT_FALSE(Active(later, 0));
  EXPECT_TRUE(Active(later, 1));
  EXPECT_EQ(clearance->cleared, 3);
}

TEST(FootprintInside, MeasuresInTheBuildingsOwnTurnedFrame) {
  // A 10 x 4 building (local x across, z its depth) at x 20, turned to face the line.
  content::SceneryClearance::Footprint f;
  const engine::Matrix4 toWorld = glm::translate(engine::Matrix4(1.0f), Vector3(20, 0, 0)) *
                                  glm::mat4_cast(engine::EulerToQuaternion({0, -90, 0}));
  f.toLocal = glm::inverse(toWorld);
  f.min = {-5, 0, -2};
  f.max = {5, 3, 2};
  f.zMin = -5;
  f.zMax = 5;
  struct Case {
    Vector3 at;
    float radius;
    bool inside;
  } cases[] = {
      {{20, 0, 0}, 0.0f, true},    {{21.9f, 0, 4.9f}, 0.0f, true}, {{23, 0, 0}, 0.0f, false},
      {{23, 0, 0}, 1.2f, true},    {{20, 0, 6}, 0.5f, false},      {{20, 0, 6}, 1.5f, true},
      {{20, 0, 40}, 2.0f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(content::SceneryClearance::Inside(f, c.at, c.radius), c.inside)
        << c.at.x << "," << c.at.z << " r " << c.radius;
}

}  // namespace
