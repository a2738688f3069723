// The world generator's props, buildings and event-buildings steps, on small stand-in
// templates: a prop is an empty object, a building carries a Building with its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/Player.h"
#include "game/world/Building.h"
#include "game/world/EventBuildingsData.h"
#include "game/world/RandomMaterialApplier.h"
#include "game/world/SaveZoneRefs.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Templates;
using engine::Vector3;
using game::Building;
using game::PlacedSegment;
using game::PropsData;
using game::WorldGenerator;

// Every child of every container of a list.
std::vector<GameObject*> Objects(const std::vector<PlacedSegment>& list) {
  // Goes container by container in list order and then by child order. A handle whose container is
  // gone gives null from Get() and is skipped, so the result may hold fewer objects than the list
  // has placed.
  std::vector<GameObject*> out;
  for (const PlacedSegment& s : list)
    if (GameObject* c = s.object.Get())
      for (engine::Transform* t : c->transform()->children()) out.push_back(t->gameObject());
  return out;
}

// Takes the heading from the forward vector, not from stored angles: 0 looks along +z, 90 along
// +x. atan2 keeps it between -180 and 180, so a turn of -15 reads as -15 and not 345, which the
// mirror test relies on.
float Yaw(GameObject* o) {
  const Vector3 f = o->transform()->forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// The x range is a distance from the track, always given positive; the generator supplies the sign
// for the side. Equal counts, as in Data(2, 2), take the randomness out of the number of slots,
// and the zero rotation range keeps objects unturned until a test widens it.
PropsData Data(int minCount, int maxCount) {
  PropsData d;
  d.minSpawnX = 30.0f;  // clear of the save zone's 21 across the track
  d.maxSpawnX = 40.0f;
  d.contBounds = 50.0f;
  d.minCount = minCount;
  d.maxCount = maxCount;
  d.minRotationY = 0.0f;
  d.maxRotationY = 0.0f;
  return d;
}

// The engine is a member, so it is up before SetUp creates the first object. Tests change
// world->config directly and then either call the generator's methods themselves or let frames run
// its streaming.
struct PropsFixture : ::testing::Test {
  testing_support::TestEngine t;
  WorldGenerator* world = nullptr;
  game::Player* player = nullptr;
  const engine::Template* prop = nullptr;

  void SetUp() override {
    // A fixed seed makes the random draws repeat from run to run, so the tests that bound a random
    // count do not fail by chance now and then.
    engine::Random::InitState(1919);
    player = GameObject::Create("Player")->AddComponent<game::Player>();
    world = GameObject::Create("World")->AddComponent<WorldGenerator>();
    world->player = player;
    world->saveZoneTemplate = Templates::Register("Props Test SaveZone", [](GameObject& root) {
      root.AddComponent<game::SaveZoneRefs>()->_tabletText =
          GameObject::Create("Tablet", root.transform())->AddComponent<engine::ui::WorldLabel>();
    });
    prop = Templates::Register("Props Test Prop", [](GameObject&) {});
    world->smallPropTemplates = {prop};
    auto& c = world->config;
    // With 50-long segments this reach puts the farthest container centre at exactly 300 from a
    // player standing at 0. The streaming tests have that number written into their expectations.
    c.generateDistance = 300.0f;
    c.saveZoneBounds = 10000.0f;
    c.endZonePosition = 30000.0f;
  }
  // Moves the player and nothing else. Containers are laid, put to sleep or woken when the world
  // next updates, so a call has to be followed by t.Frames before checking.
  void At(float z) { player->transform()->SetPosition({0, 0, z}); }
};

TEST_F(PropsFixture, SlotsAreSplitBetweenTheSidesOfTheTrack) {
  // count 1: one slot on a side chosen by a coin; any other count: count / 2 per side.
  struct Case {
    int count;
    // A value of -1 means the split between the sides is left to chance, and then just the total
    // is bounded.
    int perSegmentMax, negativeEach, positiveEach;
  };
  // The halving is in whole numbers: a count of 3 gives 3 / 2 = 1 slot per side and so 2 objects,
  // never 3.
  for (const Case& c : {Case{1, 1, -1, -1}, Case{2, 2, 1, 1}, Case{3, 2, 1, 1}, Case{4, 4, 2, 2}, Case{0, 0, 0, 0}}) {
    world->smallPropsCont.clear();
    world->config.smallProps = Data(c.count, c.count);
    int sides[2] = {0, 0};
    for (int k = 0; k < 200; ++k) {
      GameObject* segment = world->GenerateRandomProps(world->config.smallProps, 1000.0f * float(k + 1), true, true, 0.0f,
                                                       world->smallPropTemplates);
      int neg = 0, pos = 0;
      for (engine::Transform* o : segment->transform()->children()) (o->position().x < 0 ? neg : pos)++;
      ASSERT_LE(neg + pos, c.perSegmentMax) << "count " << c.count;
      if (c.negativeEach >= 0) {
        EXPECT_EQ(neg, c.negativeEach) << "count " << c.count;
        EXPECT_EQ(pos, c.positiveEach) << "count " << c.count;
      }
      sides[0] += neg;
      sides[1] += pos;
    }
    if (c.count == 1) {
      // Each segment holds its one object on a random side: both sides over 200 segments.
      EXPECT_EQ(sides[0] + sides[1], 200);
      // With 200 fair tosses the mean is 100 and the standard deviation about 7, so 60 lies more
      // than five deviations below it. A failure here points to a biased or stuck coin.
      EXPECT_GT(sides[0], 60);
      EXPECT_GT(sides[1], 60);
    }
  }
}

TEST_F(PropsFixture, HalfTheSlotsStayEmptyAtChanceOneHalf) {
  PropsData d = Data(4, 4);
  d.spawnChance = 0.5f;
  int filled = 0;
  for (int k = 0; k < 250; ++k)
    filled += world->GenerateRandomProps(d, 1000.0f * float(k + 1), true, true, 0.0f, world->smallPropTemplates)
                  ->transform()
                  ->childCount();
  // 1000 slots: a fair draw keeps within a few percent of half.
  EXPECT_GT(filled, 440);
  // The deviation over 1000 even draws is about 16, so the limits at 60 either side of 500 leave
  // nearly four deviations of room.
  EXPECT_LT(filled, 560);
  // The lower end has to be exact: at chance 0 no roll may pass, not even the smallest value the
  // generator can draw.
  d.spawnChance = 0.0f;
  EXPECT_EQ(world->GenerateRandomProps(d, 500.0f, true, true, 0.0f, world->smallPropTemplates)->transform()->childCount(), 0);
}

TEST_F(PropsFixture, ObjectsStandInsideTheirSegmentAtTheirDistanceFromTheTrack) {
  PropsData d = Data(6, 6);
  // Narrow range, so a wrong side offset or an unsigned x shows at once. The 0.5 handed to the
  // generator below must come back as the height, since no ground function is set here.
  d.minSpawnX = 12.0f;
  d.maxSpawnX = 14.0f;
  for (int k = 0; k < 20; ++k) {
    // Steps equal to the segment length make neighbours share a border: the segment at 2000 covers
    // 1975 to 2025 and the next one starts at 2025.
    const float z = 2000.0f + 50.0f * float(k);
    for (engine::Transform* o : world->GenerateRandomProps(d, z, true, true, 0.5f, world->smallPropTemplates)->transform()->children()) {
      const Vector3 p = o->position();
      EXPECT_GE(std::abs(p.x), 12.0f);
      EXPECT_LE(std::abs(p.x), 14.0f);
      EXPECT_FLOAT_EQ(p.y, 0.5f);
      EXPECT_GE(p.z, z - 25.0f);
      EXPECT_LE(p.z, z + 25.0f);
    }
  }
}

TEST_F(PropsFixture, TheNewestSaveZonesRectangleStaysEmpty) {
  t.Frames(1);  // the save zone at z = 0
  PropsData d = Data(2, 2);
  d.contBounds = 48.0f;  // every slot within the zone's 25 along the track
  struct Case {
    float x;
    int expected;
  };
  // Inside the 21 across: blocked; beyond it: never blocked; 21 itself is inside.
  for (const Case& c : {Case{10.0f, 0}, Case{21.0f, 0}, Case{21.5f, 2}, Case{60.0f, 2}}) {
    // Equal ends pin the distance from the track, so the border value 21 is tested exactly and not
    // merely approached. Two slots over 20 segments then give a total of either 0 or 40.
    d.minSpawnX = d.maxSpawnX = c.x;
    int total = 0;
    for (int k = 0; k < 20; ++k)
      total += world->GenerateRandomProps(d, 0.0f, true, true, 0.0f, world->smallPropTemplates)->transform()->childCount();
    EXPECT_EQ(total, c.expected * 20) << "x " << c.x;
  }
  // Without backward generation nothing stands at or behind the start line.
  d.minSpawnX = d.maxSpawnX = 60.0f;
  // A segment of 200 centred on 0 reaches from -100 to 100, so half of its length lies behind the
  // line. The loop checks where objects stand, not how many there are.
  d.contBounds = 200.0f;
  for (int k = 0; k < 20; ++k)
    for (engine::Transform* o : world->GenerateRandomProps(d, 0.0f, true, false, 0.0f, world->smallPropTemplates)->transform()->children())
      EXPECT_GT(o->position().z, 0.0f);
}

TEST_F(PropsFixture, TheNegativeSideIsMirrorTurned) {
  PropsData d = Data(2, 2);
  // A range that does not straddle zero is needed here: with -20 to 20 a missing mirror turn would
  // go unnoticed. On the negative side 10 to 20 becomes -20 to -10.
  d.minRotationY = 10.0f;
  d.maxRotationY = 20.0f;
  int seen[2] = {0, 0};
  for (int k = 0; k < 50; ++k)
    for (engine::Transform* o : world->GenerateRandomProps(d, 1000.0f * float(k + 1), true, true, 0.0f, world->smallPropTemplates)
                                   ->transform()
                                   ->children()) {
      const float yaw = Yaw(o->gameObject());
      if (o->position().x < 0) {
        EXPECT_LE(yaw, -10.0f + 1e-3f);
        EXPECT_GE(yaw, -20.0f - 1e-3f);
        ++seen[0];
      } else {
        EXPECT_GE(yaw, 10.0f - 1e-3f);
        EXPECT_LE(yaw, 20.0f + 1e-3f);
        ++seen[1];
      }
    }
  // Two slots put one object on each side of each of the 50 segments. Without these counts the
  // checks above would also pass on empty segments.
  EXPECT_EQ(seen[0], 50);
  EXPECT_EQ(seen[1], 50);
}

TEST_F(PropsFixture, OnlyTheHeightIsStretched) {
  // Three different scales, so that a swapped axis or a multiplier applied to the whole vector is
  // caught.
  const auto* wide = Templates::Register("Props Test Wide", [](GameObject& root) { root.transform()->SetLocalScale({2, 3, 4}); });
  world->smallPropTemplates = {wide};
  struct Case {
    float min, max;
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{2.0f, 3.0f}, Case{0.5f, 1.0f}}) {
    PropsData d = Data(4, 4);
    d.minSizeMultiplier = c.min;
    d.maxSizeMultiplier = c.max;
    for (engine::Transform* o : world->GenerateRandomProps(d, 5000.0f, true, true, 0.0f, world->smallPropTemplates)->transform()->children()) {
      const Vector3 s = o->localScale();
      EXPECT_FLOAT_EQ(s.x, 2.0f);
      EXPECT_FLOAT_EQ(s.z, 4.0f);
      // The multiplier works on the template's own height and does not replace it: for 2 to 3 the
      // height of 3 becomes 6 to 9, for 0.5 to 1 it becomes 1.5 to 3.
      EXPECT_GE(s.y, 3.0f * c.min - 1e-4f);
      EXPECT_LE(s.y, 3.0f * c.max + 1e-4f);
      if (c.min == 1.0f && c.max == 1.0f) {
        EXPECT_FLOAT_EQ(s.y, 3.0f);
      }
    }
  }
}

TEST_F(PropsFixture, PropsStreamBothWaysAndBuildingsOnlyAhead) {
  world->config.smallProps = Data(1, 1);
  world->config.buildings.contBounds = 50.0f;
  world->config.smallProps.maxGenerationPerUpdate = 1;
  world->config.buildings.maxGenerationPerUpdate = 1;
  // The first frame lays the segment at 0, and growth goes out from there. The list stays sorted
  // by z, with backward segments put in at the front, so front() and back() are the two ends.
  t.Frames(1);
  ASSERT_EQ(world->smallPropsCont.size(), 1u);
  EXPECT_EQ(world->smallPropsCont.front().position.z, 0.0f);
  t.Frames(40);
  // Within 300 of the player, half a segment of slack: z from -300 to 300.
  EXPECT_EQ(world->smallPropsCont.front().position.z, -300.0f);
  EXPECT_EQ(world->smallPropsCont.back().position.z, 300.0f);
  // Still 0 after the same 40 frames in which the props reached -300: buildings are not laid
  // behind the start.
  EXPECT_EQ(world->buildingCont.front().position.z, 0.0f);
  EXPECT_EQ(world->buildingCont.back().position.z, 300.0f);
  // Ten passes a frame catch a far jump up at once.
  world->config.smallProps.maxGenerationPerUpdate = 10;
  // The edge moves from 300 to 400 + 300 = 700, which takes eight new segments, 350 to 700 in
  // steps of 50. That fits in the ten passes of one frame.
  At(400.0f);
  t.Frames(1);
  EXPECT_EQ(world->smallPropsCont.back().position.z, 700.0f);
}

TEST_F(PropsFixture, AnInactiveForemostContainerHaltsForwardGrowth) {
  world->config.smallProps = Data(1, 1);
  t.Frames(20);
  const size_t placed = world->smallPropsCont.size();
  // Forward growth depends on the last container being active. With the player at 200 the edge
  // would otherwise go on to 500; instead it stays at 300 and the list keeps its size.
  world->smallPropsCont.back().object->SetActive(false);
  At(200.0f);
  t.Frames(10);
  EXPECT_EQ(world->smallPropsCont.back().position.z, 300.0f);
  EXPECT_EQ(world->smallPropsCont.size(), placed);
}

TEST_F(PropsFixture, BuildingSegmentsNearTheSaveZoneAreLaidEmpty) {
  // A plain prop serves as the building, which shows that placing one does not require a Building
  // component.
  world->buildingTemplates = {prop};
  world->config.buildings.contBounds = 50.0f;
  world->config.buildings.minCount = world->config.buildings.maxCount = 2;
  world->config.buildings.minSpawnX = world->config.buildings.maxSpawnX = 30.0f;
  // It is the player's distance from the save zone that counts, not the segment's: segments as far
  // out as 300 are laid empty while the player stands at 0.
  world->config.buildings.minSaveZoneGenerateDistance = 100.0f;
  t.Frames(20);  // the player at the save zone: every segment empty
  EXPECT_GT(world->buildingCont.size(), 5u);
  EXPECT_TRUE(Objects(world->buildingCont).empty());
  At(101.0f);  // farther than 100 from it: new segments are filled
  t.Frames(5);
  EXPECT_FALSE(Objects(world->buildingCont).empty());
}

TEST_F(PropsFixture, FarContainersSleepAndWakeWhenThePlayerComesBack) {
  world->config.smallProps = Data(1, 1);
  t.Frames(30);
  // The pointer is kept to the end to show that a distant container is switched off and later on
  // again as the same object, not destroyed and built anew.
  GameObject* first = world->smallPropsCont.front().object.Get();  // at z = -300
  ASSERT_EQ(world->smallPropsCont.front().position.z, -300.0f);
  At(250.0f);  // the band reaches down to 250 - 600 = -350
  t.Frames(1);
  EXPECT_TRUE(first->activeSelf());
  // The band now ends at 350 - 600 = -250, so the container at -300 is outside it by a whole
  // segment length.
  At(350.0f);
  t.Frames(1);
  EXPECT_FALSE(first->activeSelf());
  for (int k = 0; k < 40; ++k) {
    // Steps of 200 stay shorter than the reach of 300. The player ends at 350 + 200 * 39 = 8150
    // with a long trail of containers behind, so the count of those awake tests the band and not a
    // short list.
    At(350.0f + 200.0f * float(k));
    t.Frames(1);
  }
  size_t awake = 0;
  for (const PlacedSegment& s : world->smallPropsCont) awake += s.object->activeSelf();
  EXPECT_LE(awake, 26u);  // 1200 of band over 50 a segment, and one either side
  At(0.0f);
  t.Frames(1);
  EXPECT_TRUE(first->activeSelf());
}

// ---- Building ---------------------------------------------------------------------------

struct BuildingFixture : PropsFixture {
  const engine::Template* item = nullptr;
  const engine::Template* enemy = nullptr;
  void SetUp() override {
    // The base has to run first, because it creates the world whose templates and building
    // settings are filled in here.
    PropsFixture::SetUp();
    item = Templates::Register("Props Test Item", [](GameObject&) {});
    enemy = Templates::Register("Props Test Enemy", [](GameObject&) {});
    world->itemTemplates = {item};
    world->buildingEnemyTemplate = enemy;
    auto& b = world->config.buildings;
    b.minItemsCount = 1;
    b.maxItemsCount = 3;
    b.minEnemyCount = 1;
    b.maxEnemyCount = 2;
    // These corrections are added to the height of the point: an item point at height 1 yields an
    // item at 1.25, an enemy point at 0 an enemy at 0.1.
    b.itemCorrectY = 0.25f;
    b.enemyCorrectY = 0.1f;
    b.enemySpawnChance = 1.0f;
    // Messages logged during the set-up would otherwise be able to satisfy the Log::Contains
    // checks in the tests.
    engine::Log::Clear();
  }
  // The quarter turn makes a mix-up of local and world space visible. Local x runs along world -z
  // and local z along world x, so item point k lands at z = 50 - k and enemy point k at x = 100 +
  // k. The points are added after the component exists, and tests call the spawn methods directly
  // without running a frame.
  Building* Make(int items, int enemies, const Vector3& at = Vector3(100, 0, 50)) {
    GameObject* o = GameObject::Create("Shed");
    o->transform()->SetPosition(at);
    o->transform()->SetEulerAngles({0, 90, 0});
    auto* b = o->AddComponent<Building>();
    for (int k = 0; k < items; ++k) b->itemPoint.push_back({float(k), 1.0f, 0.0f});
    for (int k = 0; k < enemies; ++k) b->enemyPoint.push_back({0.0f, 0.0f, float(k)});
    return b;
  }
};

TEST_F(BuildingFixture, ItemsLieAtDistinctPointsTurnedWithTheBuilding) {
  Building* b = Make(4, 0);
  b->useCustomSettings = true;
  b->customMinItems = b->customMaxItems = 4;
  const auto items = b->SpawnItems();
  ASSERT_EQ(items.size(), 4u);
  // Counts items by their rounded z. With as many items as points, a point used twice would give a
  // count of 2 and leave another z missing.
  std::map<float, int> byZ;
  for (GameObject* i : items) {
    const Vector3 p = i->transform()->position();
    EXPECT_EQ(i->transform()->parent(), nullptr);  // top-level, not a child of the building
    EXPECT_NEAR(p.x, 100.0f, 1e-4f);               // local x runs along world -z after the turn
    EXPECT_NEAR(p.y, 1.25f, 1e-4f);
    byZ[std::round(p.z)]++;
  }
  EXPECT_EQ(byZ, (std::map<float, int>{{47, 1}, {48, 1}, {49, 1}, {50, 1}}));
  // A point is taken out of the list when it is used, which is what keeps two items from sharing
  // one.
  EXPECT_TRUE(b->itemPoint.empty());
  EXPECT_EQ(b->itemsPlaced, 4);
}

TEST_F(BuildingFixture, CountsComeFromTheBuildingOrTheWorldAndAreCappedByThePoints) {
  struct Case {
    bool custom;
    int customMin, customMax, points;
    int lo, hi;
  };
  // In the first case the custom numbers are ignored and the world's 1 to 3 applies. In the third
  // the maximum of 9 is lowered to the 3 points there are. The last shows that a custom 0 means
  // none and does not fall back to the world.
  for (const Case& c : {Case{false, 0, 0, 10, 1, 3}, Case{true, 5, 6, 10, 5, 6}, Case{true, 2, 9, 3, 2, 3}, Case{true, 0, 0, 3, 0, 0}}) {
    // Both start outside the possible counts, so the first result replaces them. After 60 rolls
    // the extremes must equal the limits, which shows that the upper limit is included in the
    // draw.
    int seenLo = 100, seenHi = -1;
    for (int k = 0; k < 60; ++k) {
      Building* b = Make(c.points, 0);
      b->useCustomSettings = c.custom;
      b->customMinItems = c.customMin;
      b->customMaxItems = c.customMax;
      const int n = int(b->SpawnItems().size());
      seenLo = std::min(seenLo, n);
      seenHi = std::max(seenHi, n);
    }
    EXPECT_EQ(seenLo, c.lo) << c.customMin << ".." << c.customMax << " over " << c.points;
    EXPECT_EQ(seenHi, c.hi) << c.customMin << ".." << c.customMax << " over " << c.points;
  }
}

TEST_F(BuildingFixture, TooFewPointsWarnAndPlaceNothing) {
  Building* b = Make(2, 1);
  b->useCustomSettings = true;
  // A maximum above the number of points is merely capped, but a minimum above it cancels the
  // whole spawn: with two points and a minimum of 3, nothing is placed rather than two items.
  b->customMinItems = 3;
  b->customMinEnemies = 2;
  EXPECT_TRUE(b->SpawnItems().empty());
  EXPECT_TRUE(engine::Log::Contains("Shed: Not enough item points. Required min: 3, available: 2."));
  EXPECT_TRUE(b->SpawnEnemies().empty());
  EXPECT_TRUE(engine::Log::Contains("Shed: Not enough enemy points. Required min: 2, available: 1."));
  EXPECT_EQ(b->itemPoint.size(), 2u);  // nothing used up
  // Having no points at all is reported with its own message, apart from having too few.
  Building* bare = Make(0, 0);
  EXPECT_TRUE(bare->SpawnEnemies().empty());
  EXPECT_TRUE(engine::Log::Contains("Shed: No enemy points available."));
}

TEST_F(BuildingFixture, EnemiesStandAtTheirPointsUnlessTheRollSaysNone) {
  Building* b = Make(0, 3);
  b->useCustomSettings = true;
  b->customMinEnemies = b->customMaxEnemies = 3;
  const auto enemies = b->SpawnEnemies();
  ASSERT_EQ(enemies.size(), 3u);
  for (GameObject* e : enemies) {
    EXPECT_EQ(e->name, "Props Test Enemy");
    EXPECT_NEAR(e->transform()->position().y, 0.1f, 1e-4f);
    EXPECT_NEAR(e->transform()->position().z, 50.0f, 1e-4f);
  }
  // The roll is made for the building as a whole and comes from the world's settings. When it
  // fails, no point is used up, so all three remain.
  world->config.buildings.enemySpawnChance = 0.0f;
  Building* quiet = Make(0, 3);
  EXPECT_TRUE(quiet->SpawnEnemies().empty());
  EXPECT_EQ(quiet->enemyPoint.size(), 3u);
}

TEST_F(BuildingFixture, ABuildingPlacedByTheGeneratorHandsItsEnemiesToTheList) {
  world->buildingTemplates = {Templates::Register("Props Test House", [](GameObject& root) {
    auto* b = root.AddComponent<Building>();
    b->enemyPoint = {{0, 0, 0}, {1, 0, 0}};
    b->itemPoint = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  })};
  auto& d = world->config.buildings;
  d.contBounds = 50.0f;
  d.minCount = d.maxCount = 2;
  d.minSpawnX = d.maxSpawnX = 30.0f;
  d.minEnemyCount = d.maxEnemyCount = 2;
  // Set before the first frame, so that the player is already away from the start when the first
  // building segments are laid.
  At(200.0f);
  t.Frames(12);
  size_t houses = 0;
  for (GameObject* o : Objects(world->buildingCont)) {
    EXPECT_EQ(o->GetComponent<Building>()->enemiesPlaced, 2);
    EXPECT_GE(o->GetComponent<Building>()->itemsPlaced, 1);  // rolled before its first tick
    ++houses;
  }
  EXPECT_GT(houses, 4u);
  // The list is shared with the enemy segments, so their number is taken off first; what remains
  // must be two for each house.
  EXPECT_EQ(world->enemiesCont.size() - world->enemySegments.size(), houses * 2);
}

TEST_F(BuildingFixture, LootStillInTheBuildingSleepsWithIt) {
  Building* b = Make(3, 0);
  b->useCustomSettings = true;
  b->customMinItems = b->customMaxItems = 3;
  const auto items = b->SpawnItems();
  ASSERT_EQ(items.size(), 3u);
  // Items are not children of the building, so it has to decide for itself which ones still belong
  // to it when it is switched off. One is excluded here by distance, the next by having a parent,
  // and the one left untouched must sleep and wake with the building.
  items[1]->transform()->SetPosition({100.0f, 0.0f, 90.0f});  // carried off, 40 away
  GameObject* pocket = GameObject::Create("Pocket");
  items[2]->transform()->SetParent(pocket->transform());      // taken into a pocket
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(items[0]->activeSelf());
  EXPECT_TRUE(items[1]->activeSelf());
  EXPECT_TRUE(items[2]->activeSelf());
  b->gameObject()->SetActive(true);
  EXPECT_TRUE(items[0]->activeSelf());
}

TEST_F(BuildingFixture, TheFireRollShowsOrHidesTheFire) {
  for (float chance : {0.0f, 1.0f}) {
    Building* b = Make(0, 0);
    GameObject* fire = GameObject::Create("Fire", b->transform());
    b->fireObject = fire;
    // The roll happens on the building's first tick, so the chance must be set before the frame
    // runs. The values 0 and 1 make its outcome certain.
    b->fireChance = chance;
    t.Frames(1);
    EXPECT_EQ(fire->activeSelf(), chance == 1.0f);
    EXPECT_EQ(b->burning, chance == 1.0f);
  }
}

TEST_F(BuildingFixture, OnRisingGroundABuildingStandsOnItsHighestPointWithARampDownFromTheDoor) {
  // The ground rises away from the track beyond 10 across it.
  world->groundHeight = [](float x, float) { return std::max(0.0f, 0.2f * (std::abs(x) - 10.0f)); };
  // The footprint is 6 by 8 in local space and the door step lies 5 out along local z. The ramp
  // starts switched off and is to appear only where there is a drop at the door.
  const engine::Template* house = Templates::Register("Props Test Seated House", [](GameObject& root) {
    auto* b = root.AddComponent<Building>();
    b->footprintMin = {-3.0f, -4.0f};
    b->footprintMax = {3.0f, 4.0f};
    b->doorStep = {0.0f, 0.0f, 5.0f};
    b->enemyPoint = {{0.0f, 0.3f, 0.0f}};
    b->useCustomSettings = true;
    b->customMinEnemies = b->customMaxEnemies = 1;
    GameObject* ramp = GameObject::Create("Ramp", root.transform());
    ramp->SetActive(false);
    b->frontRamp = ramp;
  });
  PropsData d = Data(1, 1);
  // The negative side mirrors this to +90, so the door faces the track on both sides and one
  // setting serves all the cases.
  d.minRotationY = d.maxRotationY = -90.0f;  // the door (local +z) towards the track
  GameObject* container = GameObject::Create("Container");
  struct Case {
    const char* what;
    float x;
    float floorY, drop;  // the footprint spans x +- 4
  };
  // At x = 15 the footprint reaches 19 across, where the ground is 0.2 * (19 - 10) = 1.8, and that
  // becomes the floor. The door step is at 10, where the ground is 0, hence a drop of 1.8. At x =
  // 5 the footprint ends at 9, short of the rise.
  const Case cases[] = {{"on the slope", 15.0f, 1.8f, 1.8f}, {"on the flat", 5.0f, 0.0f, 0.0f}, {"the far side", -15.0f, 1.8f, 1.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t enemies = world->enemiesCont.size();
    GameObject* o = world->SpawnObject(house, *container, {c.x, 0.0f, 50.0f}, d);
    auto* b = o->GetComponent<Building>();
    EXPECT_NEAR(o->transform()->position().y, c.floorY, 1e-3f);
    GameObject* ramp = b->frontRamp.Get();
    EXPECT_EQ(ramp->activeSelf(), c.drop > 0.0f);
    if (c.drop > 0.0f) {
      // The ramp leaves the door's step and its top face meets the ground at its foot.
      const Vector3 top = ramp->transform()->TransformPoint({0.0f, 0.5f, -0.5f});
      // In the ramp's local space -0.5 along z is the end at the door, 0.5 the foot, and 0.5 along
      // y the top face, so these points follow whatever scale and tilt it was given.
      const Vector3 foot = ramp->transform()->TransformPoint({0.0f, 0.5f, 0.5f});
      EXPECT_NEAR(top.y, c.floorY, 0.2f);
      EXPECT_NEAR(foot.y, world->groundHeight(foot.x, foot.z), 0.2f);
      EXPECT_LT(std::abs(foot.x), std::abs(top.x));  // down towards the track
    }
    // Its guard stands on the seated floor.
    ASSERT_EQ(world->enemiesCont.size(), enemies + 1);
    // Floor, point height and enemyCorrectY add up: 1.8 + 0.3 + 0.1 = 2.2 on the slope. The
    // building has to be seated before its enemies are placed, or they would be left at 0.4.
    EXPECT_NEAR(world->enemiesCont.back().position.y, c.floorY + 0.3f + 0.1f, 1e-3f);
  }
  // A prop stands on the ground under its origin.
  GameObject* rock = world->SpawnObject(prop, *container, {-30.0f, 0.0f, 50.0f}, d);
  // The ground at 30 across is 0.2 * (30 - 10) = 4. Without a Building there is no footprint, so
  // the height at the origin is what counts.
  EXPECT_NEAR(rock->transform()->position().y, 4.0f, 1e-3f);
}

// ---- event buildings and materials --------------------------------------------------------

TEST_F(BuildingFixture, EventBuildingsArePlacedOnceByTheirChanceOfBeingLeftOut) {
  const auto* fort = Templates::Register("Props Test Fort", [](GameObject& root) {
    auto* b = root.AddComponent<Building>();
    b->itemPoint = {{0, 1, 0}, {1, 1, 0}};
  });
  // Adds one entry as a component on the world's own object and registers it in the list. The
  // percentage is the chance of being left out, so 0 guarantees the building and 100 rules it out.
  auto entry = [&](float z, int chance) {
    auto* e = world->gameObject()->AddComponent<game::EventBuildingsData>();
    e->distanceMeter = z;
    e->x = -40.0f;
    e->chancePercent = chance;
    e->templates = {fort};
    world->eventBuildings.emplace_back(e);
  };
  for (int k = 0; k < 10; ++k) entry(5000.0f + float(k), 0);
  for (int k = 0; k < 10; ++k) entry(6000.0f + float(k), 100);
  t.Frames(3);
  // Ten after three frames, not thirty: the entries are gone through once and not again on later
  // frames.
  ASSERT_EQ(world->eventBuildingCont.size(), 10u);  // 0: always there; 100: never
  for (const PlacedSegment& s : world->eventBuildingCont) {
    EXPECT_EQ(s.object->transform()->position(), Vector3(-40.0f, 0.0f, s.position.z));
    EXPECT_LT(s.position.z, 5010.0f);
    // Far ahead they sleep, and have not yet rolled their items.
    EXPECT_FALSE(s.object->activeSelf());
    EXPECT_EQ(s.object->GetComponent<Building>()->itemsPlaced, 0);
  }
  EXPECT_TRUE(world->eventBuildingsGenerated);
  // The buildings at 5000 to 5009 are now 200 to 209 ahead, well within the 600 in which
  // containers are awake. Being switched on lets them have their first tick, which rolls the
  // items.
  At(4800.0f);
  t.Frames(2);
  for (const PlacedSegment& s : world->eventBuildingCont) {
    EXPECT_TRUE(s.object->activeSelf());
    EXPECT_GE(s.object->GetComponent<Building>()->itemsPlaced, 1);
  }
}

TEST_F(BuildingFixture, RandomMaterialPaintsEveryTargetAlikeOrWarns) {
  GameObject* o = GameObject::Create("Painted");
  auto* paint = o->AddComponent<game::RandomMaterialApplier>();
  // Both lists are empty at this call, and the message is about materials: they are checked before
  // the renderers.
  paint->ApplyRandomMaterial();
  EXPECT_TRUE(engine::Log::Contains("Painted: RandomMaterialApplier has no materials to choose from."));
  for (int k = 0; k < 3; ++k) paint->availableMaterials.push_back(engine::Material::Create());
  paint->ApplyRandomMaterial();
  EXPECT_TRUE(engine::Log::Contains("Painted: RandomMaterialApplier has no renderers to paint."));
  std::vector<engine::MeshRenderer*> renderers;
  for (int k = 0; k < 3; ++k) {
    renderers.push_back(GameObject::Create("Part", o->transform())->AddComponent<engine::MeshRenderer>());
    paint->targetRenderers.emplace_back(renderers.back());
  }
  // Keyed by pointer, so the three materials count as different even though they were created
  // alike; paint's list keeps them alive meanwhile.
  std::map<engine::Material*, int> picked;
  for (int k = 0; k < 60; ++k) {
    paint->ApplyRandomMaterial();
    // One draw is made per call and shared by all targets. A draw per renderer would soon give
    // parts that differ.
    for (auto* r : renderers) EXPECT_EQ(r->sharedMaterial, renderers.front()->sharedMaterial);
    picked[renderers.front()->sharedMaterial.get()]++;
  }
  EXPECT_EQ(picked.size(), 3u);  // each of the three comes up
}

}  // namespace
