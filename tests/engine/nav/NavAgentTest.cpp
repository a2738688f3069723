// Agents on the mesh: landing and warping, paths and their end, speed, a long frame.
#include "engine/core/Time.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

struct NavAgentTest : ::testing::Test {
  NavEngine e;
  void SetUp() override {
    Slab("Floor", {0, -0.5f, 0}, {60, 1, 60});
    NavMesh::SetFocus({0, 0, 0});
    NavMesh::BuildNow();
  }
};

TEST_F(NavAgentTest, AnAgentLandsWhereItStandsOrStaysOffUntilWarped) {
  NavAgent* on = Agent({5, 0.8f, 5});
  NavAgent* off = Agent({5, 12, 5});  // high above the floor
  e.Frames(1);
  EXPECT_TRUE(on->isOnNavMesh());
  EXPECT_NEAR(on->transform()->position().y, 0.0f, 0.05f);  // on the floor top
  EXPECT_FALSE(off->isOnNavMesh());
  EXPECT_FALSE(off->SetDestination({0, 0, 0}));
  EXPECT_FALSE(off->Warp({100, 0, 0}));  // nothing there: nothing moves
  EXPECT_EQ(off->transform()->position(), Vector3(5, 12, 5));
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(off->transform()->position(), hit, 15.0f));
  EXPECT_TRUE(off->Warp(hit.position));
  EXPECT_TRUE(off->isOnNavMesh());
  EXPECT_LT(glm::length(off->transform()->position() - hit.position), 0.3f);
  EXPECT_EQ(NavMesh::agentCount(), 2);
}

TEST_F(NavAgentTest, AnAgentWalksToItsDestinationAndStopsShortByTheStoppingDistance) {
  for (float stop : {0.0f, 3.0f}) {
    for (bool braking : {true, false}) {
      SCOPED_TRACE(testing::Message() << "stopping distance " << stop << (braking ? ", braking" : ", no braking"));
      NavAgent* a = Agent({-20, 0.5f, -20});
      a->stoppingDistance = stop;
      a->autoBraking = braking;
      e.Frames(1);
      const Vector3 goal(20, 0.5f, 20);
      ASSERT_TRUE(a->SetDestination(goal));
      e.Frames(1);
      EXPECT_TRUE(a->hasPath());
      float top = 0.0f;
      for (int i = 0; i < 60 * 25; ++i) {
        e.Frames(1);
        top = std::max(top, glm::length(a->velocity()));
      }
      EXPECT_LE(top, a->speed + 0.01f);
      EXPECT_GT(top, a->speed * 0.9f);
      const float d = Flat(a->transform()->position(), goal);
      EXPECT_LE(d, stop + 0.6f);
      EXPECT_GE(d, stop - 0.6f);
      EXPECT_LT(glm::length(a->velocity()), 0.1f);
      Destroy(a->gameObject());
      e.Frames(1);
    }
  }
}

TEST_F(NavAgentTest, ResetPathDropsThePathAndTheAgentComesToRest) {
  NavAgent* a = Agent({-20, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({20, 0.5f, 0}));
  e.Frames(90);
  ASSERT_GT(glm::length(a->velocity()), 1.0f);
  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  e.Frames(60);
  EXPECT_LT(glm::length(a->velocity()), 0.05f);
  const Vector3 rest = a->transform()->position();
  e.Frames(60);
  EXPECT_LT(glm::length(a->transform()->position() - rest), 0.05f);
  EXPECT_LT(rest.x, 15.0f);
}

TEST_F(NavAgentTest, AWallIsWalkedAround) {
  Slab("Wall", {0, 1.5f, 0}, {1, 3, 30});
  NavMesh::BuildNow();
  NavAgent* a = Agent({-10, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({10, 0.5f, 0}));
  float farthest = 0.0f;
  for (int i = 0; i < 60 * 20; ++i) {
    e.Frames(1);
    farthest = std::max(farthest, std::abs(a->transform()->position().z));
  }
  EXPECT_LT(Flat(a->transform()->position(), {10, 0, 0}), 0.6f);
  EXPECT_GT(farthest, 15.0f);  // round the end of the wall, not through it
}

TEST_F(NavAgentTest, ATargetMovingALittleEveryStepIsFollowedEvenRoundAWall) {
  Slab("Wall", {5, 1.5f, 0}, {1, 3, 30});
  NavMesh::BuildNow();
  NavAgent* a = Agent({-10, 0.5f, 10});
  e.Frames(1);
  // The target walks along the wall's near side, then round its end to the far side; the
  // destination is set again every frame, as a chasing enemy sets it every step.
  Vector3 target(0, 0.5f, 10);
  const Vector3 path[] = {{0, 0.5f, 10}, {0, 0.5f, 18}, {10, 0.5f, 18}, {10, 0.5f, -5}};
  for (int leg = 0; leg + 1 < 4; ++leg)
    for (int i = 0; i <= 240; ++i) {
      target = path[leg] + (path[leg + 1] - path[leg]) * (float(i) / 240.0f);
      a->SetDestination(target);
      e.Frames(1);
    }
  for (int i = 0; i < 60 * 6; ++i) {
    a->SetDestination(target);
    e.Frames(1);
  }
  EXPECT_LT(Flat(a->transform()->position(), target), 0.6f);
}

TEST_F(NavAgentTest, ATargetThatHopsAThinWallIsReachedRoundItsEnd) {
  Slab("Fence", {5, 1.5f, 0}, {0.3f, 3, 30});
  NavMesh::BuildNow();
  NavAgent* a = Agent({0, 0.5f, 0});
  e.Frames(1);
  for (int i = 0; i < 120; ++i) a->SetDestination({4.2f, 0.5f, 0}), e.Frames(1);
  // Across the fence, less than the slide's reach away.
  for (int i = 0; i < 60 * 20; ++i) a->SetDestination({5.8f, 0.5f, 0}), e.Frames(1);
  EXPECT_LT(Flat(a->transform()->position(), {5.8f, 0, 0}), 0.6f);
}

TEST_F(NavAgentTest, ALongFrameMovesAgentsOnlyByTheClampedStep) {
  const float maxStep = e.nav().settings().maxCrowdStep;
  NavAgent* a = Agent({-20, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({25, 0.5f, 0}));
  e.Frames(120);
  const float x0 = a->transform()->position().x;
  e.Frames(1, 0.3);  // a stall: a third of a second in one frame
  EXPECT_LE(a->transform()->position().x - x0, a->speed * maxStep + 0.05f);
  EXPECT_GT(a->transform()->position().x - x0, 0.0f);
}

TEST_F(NavAgentTest, TheObjectFollowsWithItsBaseOffsetAndTurnsTowardsItsWay) {
  NavAgent* a = Agent({0, 0.5f, 0});
  a->baseOffset = 1.0f;
  a->angularSpeed = 720.0f;
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({20, 0.5f, 0}));
  e.Frames(120);
  EXPECT_NEAR(a->transform()->position().y, 1.0f, 0.05f);  // the floor top plus the offset
  const Vector3 f = a->transform()->forward();
  EXPECT_GT(f.x, 0.95f);  // +z forward turned to face +x
  a->updateRotation = false;
  a->transform()->SetEulerAngles({0, 180, 0});
  e.Frames(10);
  EXPECT_LT(a->transform()->forward().z, -0.99f);
}

TEST_F(NavAgentTest, AgentsOfOneCrowdPassEachOther) {
  NavAgent* a = Agent({-15, 0.5f, 0});
  NavAgent* b = Agent({15, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({15, 0.5f, 0}));
  ASSERT_TRUE(b->SetDestination({-15, 0.5f, 0}));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 15; ++i) {
    e.Frames(1);
    closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
  }
  EXPECT_GT(closest, a->radius + b->radius - 0.2f);
  EXPECT_LT(Flat(a->transform()->position(), {15, 0, 0}), 1.0f);
  EXPECT_LT(Flat(b->transform()->position(), {-15, 0, 0}), 1.0f);
}

TEST(NavAgentStreaming, AnAgentWhoseTileIsRemovedDropsOffTheMesh) {
  NavEngine e;
  Slab("Ground", {0, -0.5f, 0}, {40, 1, 1000});
  NavMesh::SetFocus({0, 0, 0});
  NavMesh::BuildNow();
  NavAgent* a = Agent({0, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->isOnNavMesh());
  NavMesh::SetFocus({0, 0, 400});
  e.Frames(2);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(NavMesh::agentCount(), 0);
  NavMesh::SetFocus({0, 0, 0});
  e.Frames(120);  // the tile comes back and the agent lands again
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST(NavAgentStreaming, AnAgentLeftBehindStaysWhereItStoodInsteadOfFollowingTheMeshsEdge) {
  NavEngine e;
  Slab("Ground", {0, -0.5f, 0}, {40, 1, 2000});
  NavMesh::SetFocus({0, 0, 0});
  NavMesh::BuildNow();
  NavAgent* a = Agent({0, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->isOnNavMesh());
  // The focus rides away at 20 m/s; the agent's owner warps it back to the mesh whenever
  // it is off it and the mesh lies within 15 m, as an enemy does.
  for (int i = 1; i <= 60 * 20; ++i) {
    NavMesh::SetFocus({0, 0, float(i) / 3.0f});
    e.Frames(1);
    NavMeshHit hit;
    if (!a->isOnNavMesh() && NavMesh::SamplePosition(a->transform()->position(), hit, 15.0f)) a->Warp(hit.position);
  }
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_LT(std::abs(a->transform()->position().z), 1.0f);
  // Back again: the tile returns and the agent lands where it stood.
  NavMesh::SetFocus({0, 0, 0});
  e.Frames(120);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_LT(std::abs(a->transform()->position().z), 1.0f);
}

TEST(NavAgentStreaming, TheWorkerAndInlineBuildsGiveTheSameWalk) {
  Vector3 ends[2];
  for (int w = 0; w < 2; ++w) {
    NavMeshSettings s;
    s.worker = w == 0;
    NavEngine e(s);
    Slab("Ground", {0, -0.5f, 0}, {40, 1, 400});
    Slab("Crate", {2, 1, 30}, {3, 2, 3});
    NavMesh::SetFocus({0, 0, 0});
    NavAgent* a = Agent({0, 0.5f, 0});
    for (int i = 0; i < 60 * 12; ++i) {
      a->SetDestination({0, 0.5f, 60});
      e.Frames(1);
    }
    ends[w] = a->transform()->position();
  }
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_GT(ends[0].z, 20.0f);
}

}  // namespace
}  // namespace nav_test

namespace nav_test {
namespace {

// Agents stand on the floor, not a voxel above it: floors at several heights, one of them
// off the voxel grid, sampled in the middle and near a tile edge (tiles are 14.4 wu wide).
TEST(NavMeshHeight, TheMeshLiesOnTheFloorAtAnyHeight) {
  const struct {
    float top;
    float tolerance;
  } cases[] = {{0.0f, 0.03f}, {1.4f, 0.03f}, {-3.0f, 0.03f}, {0.33f, 0.11f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "floor top " << c.top);
    NavEngine e;
    Slab("Floor", {0, c.top - 0.5f, 0}, {60, 1, 60});
    NavMesh::SetFocus({0, c.top, 0});
    NavMesh::BuildNow();
    for (const Vector3 at : {Vector3(5, c.top + 1, 5), Vector3(14.2f, c.top + 1, -3)}) {
      NavMeshHit hit;
      ASSERT_TRUE(NavMesh::SamplePosition(at, hit, 3.0f));
      EXPECT_NEAR(hit.position.y, c.top, c.tolerance);
    }
    NavAgent* a = Agent({5, c.top + 0.3f, 5});
    e.Frames(1);
    ASSERT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform()->position().y, c.top, c.tolerance);
  }
}

}  // namespace
}  // namespace nav_test
