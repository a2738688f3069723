// The tiled mesh: what it is built from, where tiles live around the focus, and how the
// builds are spread over frames.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

// A long strip of ground along z, like the line's ground segments.
GameObject* Strip(float length = 2000.0f) { return Slab("Ground", {0, -0.5f, length * 0.5f - 200.0f}, {60, 1, length}); }

TEST(NavMeshStreaming, OnlyStaticCollidersOfASourceBecomeMesh) {
  struct Case {
    const char* what;
    bool source, trigger, body;
    bool walkable;
  };
  const Case cases[] = {
      {"a source's static box", true, false, false, true},
      {"a box without a source (the train's floor)", false, false, false, false},
      {"a source's trigger volume", true, true, false, false},
      {"a source's box on a rigid body", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavEngine e;
    GameObject* g = GameObject::Create("Floor");
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {20, 1, 20};
    box->isTrigger = c.trigger;
    if (c.body) g->AddComponent<RigidBody>()->isKinematic = true;
    if (c.source) g->AddComponent<NavMeshSource>();
    NavMesh::SetFocus({0, 0, 0});
    NavMesh::BuildNow();
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition({0, 2, 0}, hit, 3.0f), c.walkable);
    if (c.walkable) {
      EXPECT_NEAR(hit.position.y, 0.5f, 0.25f);
    }
  }
}

TEST(NavMeshStreaming, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
  NavEngine e;
  Slab("Floor", {0, -0.5f, 0}, {20, 1, 20});
  NavMesh::SetFocus({0, 0, 0});
  NavMesh::BuildNow();
  struct Case {
    Vector3 from;
    float maxDistance;
    bool found;
  };
  // The floor's walkable part ends half an agent radius inside its edge at x = 10.
  const Case cases[] = {{{0, 3, 0}, 3.5f, true},   {{0, 3, 0}, 2.5f, false}, {{14, 0, 0}, 5.0f, true},
                        {{14, 0, 0}, 3.0f, false}, {{0, -30, 0}, 15.0f, false}, {{0, 0, 0}, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from (" << c.from.x << ", " << c.from.y << ") within " << c.maxDistance);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_LE(hit.distance, c.maxDistance);
      EXPECT_NEAR(hit.distance, glm::length(hit.position - c.from), 1e-3f);
      EXPECT_LT(std::abs(hit.position.x), 10.0f);
    }
  }
}

TEST(NavMeshStreaming, TilesFollowTheFocusWithSeparateLoadAndUnloadDistances) {
  NavMeshSettings s;
  NavEngine e(s);
  Strip();
  const float w = s.tileWidth();
  NavMesh::SetFocus({0, 0, 0});
  NavMesh::BuildNow();
  const int atStart = NavMesh::tileCount();
  EXPECT_GT(atStart, 0);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 1, s.loadDistance - 1.0f}, hit, 2.0f));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, s.unloadDistance + w + 1.0f}, hit, 2.0f));

  // To and fro across the load distance: the tiles left behind are kept, nothing is
  // built twice.
  const int64_t builds = e.nav().tilesBuilt();
  for (int i = 0; i < 6; ++i) {
    NavMesh::SetFocus({0, 0, (i % 2) ? 0.0f : w * 1.5f});
    NavMesh::BuildNow();
    EXPECT_TRUE(NavMesh::SamplePosition({0, 1, -s.loadDistance + 1.0f}, hit, 2.0f));
  }
  EXPECT_LE(e.nav().tilesBuilt(), builds + 2 * int(std::ceil(60.0f / w) + 1));

  // Far along: the start is gone, the new place is built, the count stays bounded.
  NavMesh::SetFocus({0, 0, 600});
  NavMesh::BuildNow();
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 2.0f));
  EXPECT_TRUE(NavMesh::SamplePosition({0, 1, 600}, hit, 2.0f));
  EXPECT_LE(NavMesh::tileCount(), atStart + 2 * int(std::ceil(s.unloadDistance / w)) + 2);
}

// The module finds what reaches a tile through an index of squares of tiles (8 a side):
// ground on either side of a square's edge, at negative coordinates too, is built wherever
// the focus goes, and a source that leaves takes its ground with it.
TEST(NavMeshStreaming, EverySourceIsFoundWhereverItLies) {
  NavMeshSettings s;
  NavEngine e(s);
  const float cell = 8.0f * s.tileWidth();
  struct Case {
    const char* what;
    Vector3 at;
  };
  const Case cases[] = {
      {"at the origin", {0, 0, 0}},
      {"across the square edge at x = 0, on its negative side", {-2.0f, 0, 3 * cell}},
      {"just past a negative square edge", {-cell - 2.0f, 0, 2.0f}},
      {"far out in +x, -z", {3 * cell - 1.0f, 0, -2 * cell + 1.0f}},
      {"far out in -x, -z", {-5 * cell + 0.5f, 0, -5 * cell - 0.5f}},
  };
  std::vector<GameObject*> slabs;
  for (const Case& c : cases) slabs.push_back(Slab("Floor", c.at + Vector3(0, -0.5f, 0), {6, 1, 6}));
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (pass ? ", after the first slab left" : ""));
      NavMesh::SetFocus(c.at);
      NavMesh::BuildNow();
      NavMeshHit hit;
      const bool there = !(pass == 1 && &c == &cases[0]);
      for (float dx : {-2.0f, 2.0f}) EXPECT_EQ(NavMesh::SamplePosition(c.at + Vector3(dx, 1, 0), hit, 1.5f), there);
      if (pass == 0 && &c == &cases[std::size(cases) - 1]) {
        Destroy(slabs[0]);
        e.Frames(1);
      }
    }
}

TEST(NavMeshStreaming, BuildsAreHandedOutAFewAFrameAndJoinAFixedNumberOfFramesLater) {
  for (bool worker : {true, false}) {
    SCOPED_TRACE(worker ? "on the worker" : "inline");
    NavMeshSettings s;
    s.worker = worker;
    s.maxTileBuildsPerFrame = 2;
    s.buildLatencyFrames = 3;
    NavEngine e(s);
    Strip();
    NavMesh::SetFocus({0, 0, 0});
    e.Frames(s.buildLatencyFrames);
    EXPECT_EQ(NavMesh::tileCount(), 0);  // handed out, not joined yet
    EXPECT_GT(NavMesh::pendingTiles(), 0);
    e.Frames(1);
    EXPECT_EQ(NavMesh::tileCount(), s.maxTileBuildsPerFrame);
    e.Frames(1);
    EXPECT_EQ(NavMesh::tileCount(), 2 * s.maxTileBuildsPerFrame);
    e.Frames(400);
    EXPECT_EQ(NavMesh::pendingTiles(), 0);
    const int streamed = NavMesh::tileCount();
    NavMesh::BuildNow();
    EXPECT_EQ(NavMesh::tileCount(), streamed);
  }
}

TEST(NavMeshStreaming, ASourceThatGoesOrMovesRebuildsTheTilesItTouched) {
  NavEngine e;
  GameObject* floor = Slab("Floor", {0, -0.5f, 0}, {20, 1, 20});
  NavMesh::SetFocus({0, 0, 0});
  NavMesh::BuildNow();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 1, 0}, hit, 2.0f));

  floor->transform()->SetPosition({30, -0.5f, 0});
  NavMesh::BuildNow();
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 2.0f));
  EXPECT_TRUE(NavMesh::SamplePosition({30, 1, 0}, hit, 2.0f));

  Destroy(floor);
  e.Frames(1);
  NavMesh::BuildNow();
  EXPECT_FALSE(NavMesh::SamplePosition({30, 1, 0}, hit, 2.0f));
  EXPECT_EQ(NavMesh::tileCount(), 0);
}

TEST(NavMeshStreaming, ABuildOverTakenByAChangeIsThrownAway) {
  NavMeshSettings s;
  s.buildLatencyFrames = 2;
  NavEngine e(s);
  GameObject* floor = Slab("Floor", {0, -0.5f, 0}, {10, 1, 10});
  NavMesh::SetFocus({0, 0, 0});
  e.Frames(1);  // handed out with the floor at the origin
  floor->transform()->SetPosition({0, 3.5f, 0});
  e.Frames(20);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 4.5f, 0}, hit, 2.0f));
  EXPECT_NEAR(hit.position.y, 4.0f, 0.25f);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0.5f, 0}, hit, 1.0f));
}

TEST(NavMeshStreaming, TheDumpCountsTilesAgentsAndWhatIsPending) {
  NavEngine e;
  Strip();
  NavMesh::SetFocus({0, 0, 0});
  Agent({0, 0, 0});
  e.Frames(1);
  nlohmann::json d = e.engine->DumpState().at("nav");
  EXPECT_EQ(d.at("tiles"), 0);
  EXPECT_GT(d.at("pendingTiles").get<int>(), 0);
  EXPECT_EQ(d.at("agents"), 0);
  e.Frames(300);
  d = e.engine->DumpState().at("nav");
  EXPECT_EQ(d.at("tiles"), NavMesh::tileCount());
  EXPECT_EQ(d.at("pendingTiles"), 0);
  EXPECT_EQ(d.at("agents"), 1);  // it landed once its tile came
}

}  // namespace
}  // namespace nav_test
