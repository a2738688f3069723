/*
 * Drives the world generator frame by frame with a player moved by hand, and checks which segments
 * and zones exist afterwards. The fixture shrinks the templates and sets short distances, so the
 * expected positions follow from simple sums: a new piece is due once the player's position plus
 * the generation distance reaches the near edge of the next slot. Tests change the config before
 * the first frame, then alternate between moving the player and running frames, because the
 * generator acts during frames. The last test leaves the fixture aside and measures the real save
 * zone against the station.
 */
#include "game/world/WorldGenerator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/Player.h"
#include "game/world/SaveZoneRefs.h"
#include "game/world/WorldBounds.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Templates;
using engine::Vector3;
using game::PlacedSegment;
using game::WorldGenerator;

// Keeps the list's own order, so comparing the result also checks that the segments stay sorted
// along the line.
std::vector<float> Zs(const std::vector<PlacedSegment>& list) {
  std::vector<float> out;
  for (const PlacedSegment& s : list) out.push_back(s.position.z);
  return out;
}

// A generator with small stand-in templates: rails segments carry one child piece per unit
// of length, save zones carry their SaveZoneRefs.
struct WorldFixture : ::testing::Test {
  // The engine is a member so that it is already running when SetUp creates the first objects.
  testing_support::TestEngine t;
  WorldGenerator* world = nullptr;
  game::Player* player = nullptr;

  void SetUp() override {
    player = GameObject::Create("Player")->AddComponent<game::Player>();
    world = GameObject::Create("World")->AddComponent<WorldGenerator>();
    world->groundTemplate = Templates::Register("Test Ground", [](GameObject&) {});
    world->railsTemplate = Templates::Register("Test Rails", [](GameObject& root) {
      // The pieces stand at local z 0 to 88, measured forward from the segment's position and not
      // centred on it. The end zone test relies on this to work out which pieces get hidden.
      for (int k = 0; k < 89; ++k)
        GameObject::Create("Piece", root.transform())->transform()->SetLocalPosition({0, 0, float(k)});
    });
    world->saveZoneTemplate = Templates::Register("Test SaveZone", [](GameObject& root) {
      auto* refs = root.AddComponent<game::SaveZoneRefs>();
      refs->_tabletText = GameObject::Create("Tablet", root.transform())->AddComponent<engine::ui::WorldLabel>();
    });
    world->endZoneTemplate = Templates::Register("Test EndZone", [](GameObject&) {});
    auto& c = world->config;
    c.generateDistance = 300.0f;
    c.saveZoneBounds = 10000.0f;
    c.endZonePosition = 30000.0f;
  }
  void At(float z) { player->transform()->SetPosition({0, 0, z}); }
  // Objects already marked for destruction are skipped, so a replaced zone does not count while it
  // waits to be freed.
  int Count(const std::string& name) {
    int n = 0;
    for (auto& o : t.engine().objects()) n += o->name == name && !o->isDestroying();
    return n;
  }
};

TEST_F(WorldFixture, FirstFramePlacesOneOfEachAtTheOrigin) {
  world->config.maxGroundGenerationPerUpdate = 0;
  world->config.maxRailsGenerationPerUpdate = 0;
  world->config.maxSaveZoneGenerationPerUpdate = 0;
  t.Frames(5);
  // The first segment is placed even with generation switched off, and nothing more.
  EXPECT_EQ(Zs(world->ground), std::vector<float>{0.0f});
  EXPECT_EQ(Zs(world->rails), std::vector<float>{0.0f});
  EXPECT_EQ(Zs(world->saveZone), std::vector<float>{0.0f});
}

TEST_F(WorldFixture, GroundStreamsOneSegmentPerFrameForwardThenBack) {
  t.Frames(1);
  EXPECT_EQ(Zs(world->ground), (std::vector<float>{0}));
  t.Frames(1);
  // Ground segments are 500 long. The player's reach of 300 passes the first one's edge at 250, so
  // 500 is due, and so is -500 on the other side. Forward goes first and uses up the frame's one
  // segment.
  EXPECT_EQ(Zs(world->ground), (std::vector<float>{0, 500}));
  t.Frames(1);
  EXPECT_EQ(Zs(world->ground), (std::vector<float>{-500, 0, 500}));
  t.Frames(10);
  // The outer edges now lie at 750 and -750, beyond the reach of 300, so further frames add
  // nothing.
  EXPECT_EQ(world->ground.size(), 3u);
  // A fast player is caught up over several frames, one segment each.
  At(2000.0f);
  t.Frames(1);
  EXPECT_EQ(world->ground.size(), 4u);
  t.Frames(10);
  // The reach is 2300. The segment at 2000 ends at 2250, so 2500 is still placed; that one ends at
  // 2750 and stops the run.
  EXPECT_EQ(Zs(world->ground).back(), 2500.0f);
  EXPECT_EQ(Count("Test Ground"), int(world->ground.size()));
}

TEST_F(WorldFixture, GroundAndRailsFarFromThePlayerSleepAndWakeWhenHeComesBack) {
  for (float z = 0; z <= 3000; z += 100) {
    At(z);
    t.Frames(2);
  }
  // Awake: a segment any part of which lies within twice the generation distance.
  auto awake = [](const std::vector<PlacedSegment>& list) {
    std::vector<float> out;
    for (const PlacedSegment& s : list)
      if (s.object->activeSelf()) out.push_back(s.position.z);
    return out;
  };
  // There is no segment at -500 here: the frames at 0 went to 0 and 500, and from 100 on the
  // backward reach of -200 no longer gets to the edge at -250.
  EXPECT_EQ(Zs(world->ground), (std::vector<float>{0, 500, 1000, 1500, 2000, 2500, 3000, 3500}));
  // With the player at 3000 the waking range starts at 2400. The segment at 2000 ends at 2250 and
  // sleeps, while the one at 2500 reaches up to 2750 and stays awake.
  EXPECT_EQ(awake(world->ground), (std::vector<float>{2500, 3000, 3500}));
  // Twice the generation distance plus half a rails segment, since the distance is taken to the
  // segment's centre.
  const float railsReach = 600.0f + 88.85598f * 0.5f;
  size_t asleep = 0;
  for (const PlacedSegment& s : world->rails) {
    EXPECT_EQ(s.object->activeSelf(), std::abs(s.position.z - 3000.0f) <= railsReach) << s.position.z;
    asleep += !s.object->activeSelf();
  }
  EXPECT_GT(asleep, 20u);
  // Coming back wakes the segments there (the ground streams one more in behind).
  At(0.0f);
  t.Frames(1);
  // Now -500 is in reach and gets placed. The segment at 1000 begins at 750, past the 600 limit,
  // and sleeps.
  EXPECT_EQ(awake(world->ground), (std::vector<float>{-500, 0, 500}));
  EXPECT_TRUE(world->rails[1].object->activeSelf());
  EXPECT_FALSE(world->rails.back().object->activeSelf());
  EXPECT_EQ(Zs(world->ground).back(), 3500.0f);  // the entries stay
}

TEST_F(WorldFixture, RailsEndAtTheEndZoneWithTheLastPiecesHidden) {
  world->config.endZonePosition = 1000.0f;
  for (float z = 0; z <= 2000; z += 50) {
    At(z);
    t.Frames(3);
  }
  ASSERT_FALSE(world->generateRails);
  const PlacedSegment& last = world->rails.back();
  // The segment whose far half reaches 1000 is the last one ahead.
  EXPECT_NEAR(last.position.z, 11 * 88.85598f, 1e-2f);
  int hidden = 0;
  for (engine::Transform* piece : last.object->transform()->children()) {
    // A piece is hidden once its position plus 6 reaches the end zone. From 977.4 that keeps
    // pieces 0 to 16 (the last gives 999.4) and hides 17 to 88.
    const bool shouldHide = piece->position().z + 6.0f >= 1000.0f;
    EXPECT_EQ(piece->gameObject()->activeSelf(), !shouldHide) << piece->position().z;
    hidden += shouldHide;
  }
  // Guards against a loop that passes with nothing hidden.
  EXPECT_GT(hidden, 0);
  // Backward rails are not extended after this either.
  const size_t n = world->rails.size();
  At(-3000.0f);
  t.Frames(20);
  EXPECT_EQ(world->rails.size(), n);
}

TEST_F(WorldFixture, EndZoneIsPlacedOnceWithinReach) {
  world->config.endZonePosition = 1000.0f;
  // 699 + 300 falls one short of 1000, while 700 + 300 meets it exactly, so the limit itself
  // counts as within reach.
  At(699.0f);
  t.Frames(2);
  EXPECT_FALSE(world->endZoneGenerated);
  At(700.0f);
  t.Frames(2);
  ASSERT_TRUE(world->endZoneGenerated);
  EXPECT_EQ(world->endZone->transform()->position(), Vector3(0, 0, 1000));
  // Passing the end zone and coming back into reach must not place a second one.
  At(1500.0f);
  t.Frames(5);
  At(900.0f);
  t.Frames(5);
  EXPECT_EQ(Count("Test EndZone"), 1);
}

TEST_F(WorldFixture, SaveZonesAreNumberedAndReplaceEachOther) {
  t.Frames(1);
  ASSERT_EQ(world->saveZone.size(), 1u);
  auto* first = world->saveZone[0].object->GetComponent<game::SaveZoneRefs>();
  EXPECT_EQ(first->id(), 0);
  EXPECT_EQ(first->tabletText(), "0m");
  // saveZoneCount is the number of zones standing now and saveZoneGenerated the number placed so
  // far. After the replacement below the first is still 1 and the second is 2, and the new zone's
  // id is the earlier total.
  EXPECT_EQ(world->saveZoneCount, 1);
  EXPECT_EQ(world->saveZoneGenerated, 1);

  At(4699.0f);
  t.Frames(2);
  EXPECT_EQ(Zs(world->saveZone), std::vector<float>{0.0f});
  At(4700.0f);  // 4700 + 300 reaches half way to the next mark
  t.Frames(1);
  // A fatal check, because the next line indexes the list.
  ASSERT_EQ(Zs(world->saveZone), std::vector<float>{10000.0f});
  auto* second = world->saveZone[0].object->GetComponent<game::SaveZoneRefs>();
  EXPECT_EQ(second->id(), 1);
  EXPECT_EQ(second->tabletText(), "10000m");
  EXPECT_EQ(world->saveZoneCount, 1);
  EXPECT_EQ(world->saveZoneGenerated, 2);
  t.Frames(1);  // the replaced zone is freed at the end of its frame
  EXPECT_EQ(Count("Test SaveZone"), 1);

  Vector3 pos;
  ASSERT_TRUE(world->TryGetLastSaveZonePosition(pos));
  EXPECT_EQ(pos, Vector3(0, 0, 10000));
}

TEST_F(WorldFixture, TabletsCountTenThousandsWhateverTheSpacing) {
  world->config.saveZoneBounds = 400.0f;  // generateDistance beyond half the spacing
  t.Frames(1);
  t.Frames(1);
  ASSERT_EQ(Zs(world->saveZone), std::vector<float>{400.0f});
  EXPECT_EQ(world->saveZone[0].object->GetComponent<game::SaveZoneRefs>()->tabletText(), "10000m");
  At(1000.0f);
  t.Frames(5);
  // The reach of 1300 covers the halfway points 600 and 1000 but not 1400, so the newest zone is
  // number 3, at 1200. Its tablet shows 3 · 10000, not its position.
  EXPECT_EQ(world->saveZone.back().object->GetComponent<game::SaveZoneRefs>()->tabletText(), "30000m");
  EXPECT_EQ(world->saveZoneCount, 1);
}

TEST_F(WorldFixture, MaxCountOneKeepsTheFirstSaveZoneForTheWholeRun) {
  world->config.maxCount = 1;
  // The run goes far past the points where zones at 10000 and 20000 would otherwise be placed.
  for (float z = 0; z <= 25000; z += 2500) {
    At(z);
    t.Frames(2);
  }
  EXPECT_EQ(Zs(world->saveZone), std::vector<float>{0.0f});
  EXPECT_EQ(world->saveZoneGenerated, 1);
}

TEST_F(WorldFixture, InViewIsOutsideTheNewestSaveZone) {
  Vector3 pos;
  EXPECT_FALSE(world->TryGetLastSaveZonePosition(pos));
  EXPECT_EQ(pos, Vector3(0));
  EXPECT_TRUE(world->IsInView({0, 0, 0}));  // no save zone yet: nothing is protected
  t.Frames(1);
  struct Case { Vector3 p; bool inView; };
  // The protected area is a box around the zone, 21 to either side and 25 along the line, with its
  // edges included: (21, 25) is still inside.
  for (Case c : {Case{{0, 0, 0}, false}, Case{{21, 0, 25}, false}, Case{{21.1f, 0, 0}, true},
                 Case{{-21.1f, 0, 0}, true}, Case{{0, 0, 25.1f}, true}, Case{{0, 0, -25.1f}, true}})
    EXPECT_EQ(world->IsInView(c.p), c.inView) << c.p.x << "," << c.p.z;
}

TEST_F(WorldFixture, BoundsFollowThePlayerAlongTheLine) {
  auto* bounds = GameObject::Create("Bounds")->AddComponent<game::WorldBounds>();
  bounds->transform()->SetLocalEulerAngles({0, 90, 0});
  player->transform()->SetPosition({5, 2, 1234});
  t.Frames(1);
  // Just z is taken from the player; his x of 5 and y of 2 are ignored, and the object's own
  // rotation survives the move.
  EXPECT_EQ(bounds->transform()->position(), Vector3(0, 0, 1234));
  EXPECT_NEAR(bounds->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace

// The last save zone and the end station stand at the same position: nothing of the save
// zone's platform, tablet or lamp may show through the station's front wall (6 units before
// the position, 0.8 thick) or stand inside the hall.
TEST(SaveZoneAtTheStation, ThePlatformEndsShortOfTheStationsFrontWall) {
  testing_support::TestEngine t;
  // The templates have to be registered before Find can look them up by name.
  content::Register();
  const Vector3 at(0.0f, 0.0f, 30000.0f);
  GameObject* zone = engine::Instantiate(Templates::Find("Save Zone"), at, engine::Quaternion(1, 0, 0, 0));
  engine::Instantiate(Templates::Find("End Zone"), at, engine::Quaternion(1, 0, 0, 0));
  t.Frames(1);
  const auto renderers = zone->GetComponentsInChildren<engine::MeshRenderer>();
  // Without this, a zone with few or no renderers would let the loop below pass without checking
  // much.
  ASSERT_GE(renderers.size(), 3u);
  for (const engine::MeshRenderer* r : renderers)
    EXPECT_LT(r->worldBounds().max().z, at.z - 6.0f - 0.4f) << r->gameObject()->name;
}
