// Off-mesh links: a path through one, crossing it by hand, one-way links.
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

// Two floors with a gap between them that only the link crosses: the low one around the
// origin, the high one (a roof, top at y = 3) beyond x = 8.
OffMeshLink* Floors(bool bidirectional) {
  Slab("Low", {-2, -0.5f, 0}, {12, 1, 12});
  Slab("Roof", {12, 2.5f, 0}, {8, 1, 8});
  GameObject* g = GameObject::Create("Ladder");
  g->transform()->SetPosition({6, 0, 0});
  auto* link = g->AddComponent<OffMeshLink>();
  link->startPoint = {-2.0f, 0, 0};  // on the low floor (top y = 0), at x = 4
  link->endPoint = {3.0f, 3.0f, 0};     // on the roof, at x = 9
  link->bidirectional = bidirectional;
  NavMesh::SetFocus({0, 0, 0});
  NavMesh::BuildNow();
  return link;
}

struct OffMeshLinkTest : ::testing::Test {
  NavEngine e;
  OffMeshLink* link = nullptr;
  void Build(bool bidirectional) { link = Floors(bidirectional); }
};

TEST_F(OffMeshLinkTest, AManualCrossingStopsAtTheLinkUntilCompleted) {
  Build(true);
  NavAgent* a = Agent({-5, 0.5f, 0});
  a->autoTraverseOffMeshLink = false;
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({12, 3, 0}));
  int frames = 0;
  while (!a->isOnOffMeshLink() && frames < 60 * 10) e.Frames(1), ++frames;
  ASSERT_TRUE(a->isOnOffMeshLink());
  EXPECT_LT(Flat(a->transform()->position(), link->startWorld()), 2.0f);
  const OffMeshLinkData d = a->currentOffMeshLinkData();
  EXPECT_TRUE(d.valid);
  EXPECT_EQ(d.link, link);
  EXPECT_EQ(a->currentOffMeshLinkObject(), link->gameObject());
  EXPECT_LT(glm::length(d.startPos - Vector3(4, 0, 0)), 1e-4f);
  EXPECT_LT(glm::length(d.endPos - Vector3(9, 3, 0)), 1e-4f);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_TRUE(a->hasPath());

  // The owner moves the object: nothing fights it while the link is held.
  a->transform()->SetPosition({6.5f, 4, 0});
  e.Frames(30);
  EXPECT_EQ(a->transform()->position(), Vector3(6.5f, 4, 0));
  EXPECT_TRUE(a->isOnOffMeshLink());

  a->CompleteOffMeshLink();
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_LT(Flat(a->transform()->position(), {9, 0, 0}), 1.0f);
  EXPECT_NEAR(a->transform()->position().y, 3.0f, 0.3f);
  e.Frames(60 * 4);
  EXPECT_LT(Flat(a->transform()->position(), {12, 0, 0}), 0.6f);
  EXPECT_NEAR(a->transform()->position().y, 3.0f, 0.3f);
}

TEST_F(OffMeshLinkTest, ALinkEnteredFromItsEndExitsAtItsStart) {
  Build(true);
  NavAgent* a = Agent({12, 3, 0});
  a->autoTraverseOffMeshLink = false;
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({-5, 0.5f, 0}));
  int frames = 0;
  while (!a->isOnOffMeshLink() && frames < 60 * 10) e.Frames(1), ++frames;
  ASSERT_TRUE(a->isOnOffMeshLink());
  EXPECT_LT(Flat(a->transform()->position(), link->endWorld()), 2.0f);
  // The data names the link's ends as authored, whichever side the agent came from.
  EXPECT_LT(glm::length(a->currentOffMeshLinkData().startPos - link->startWorld()), 1e-4f);
  a->CompleteOffMeshLink();
  EXPECT_LT(Flat(a->transform()->position(), link->startWorld()), 1.0f);
  // ...and walks on from there on the low floor: the crowd's own crossing of the link,
  // begun as the agent reached it, must not carry it back up.
  for (int i = 0; i < 30; ++i) {
    e.Frames(1);
    ASSERT_LT(a->transform()->position().y, 1.0f) << "carried back towards the roof, frame " << i;
  }
  EXPECT_FALSE(a->isOnOffMeshLink());
}

TEST_F(OffMeshLinkTest, TheCrowdCrossesByItselfWhenLeftToIt) {
  Build(true);
  NavAgent* a = Agent({-5, 0.5f, 0});
  e.Frames(1);
  ASSERT_TRUE(a->SetDestination({12, 3, 0}));
  bool sawLink = false;
  for (int i = 0; i < 60 * 10; ++i) {
    e.Frames(1);
    sawLink = sawLink || a->isOnOffMeshLink();
  }
  EXPECT_TRUE(sawLink);
  EXPECT_FALSE(a->isOnOffMeshLink());
  EXPECT_LT(Flat(a->transform()->position(), {12, 0, 0}), 0.6f);
}

TEST(OffMeshLinks, AOneWayLinkIsNotTakenBackwardsAndARemovedLinkIsNotTakenAtAll) {
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove ? "link removed" : "one-way link, from its end");
    NavEngine fresh;
    OffMeshLink* link = Floors(/*bidirectional=*/remove);
    if (remove) {
      Destroy(link->gameObject());
      fresh.Frames(1);
      NavMesh::BuildNow();
    }
    NavAgent* a = Agent(remove ? Vector3(-5, 0.5f, 0) : Vector3(12, 3, 0));
    a->autoTraverseOffMeshLink = false;
    fresh.Frames(1);
    a->SetDestination(remove ? Vector3(12, 3, 0) : Vector3(-5, 0.5f, 0));
    bool sawLink = false;
    for (int i = 0; i < 60 * 6; ++i) {
      fresh.Frames(1);
      sawLink = sawLink || a->isOnOffMeshLink();
    }
    EXPECT_FALSE(sawLink);
    EXPECT_GT(Flat(a->transform()->position(), remove ? Vector3(12, 0, 0) : Vector3(-5, 0, 0)), 4.0f);
  }
}

}  // namespace
}  // namespace nav_test
