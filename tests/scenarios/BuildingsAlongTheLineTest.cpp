// The main run driven from the cab as a player drives it (drive_desktop.txt, then the
// throttle held): buildings line both sides of the track past the first save zone's
// surroundings, their loot lies on their floors (none fell through into the ground), the
// far ones sleep, and a frame stays within its draw calls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderModule.h"
#include "game/items/Item.h"
#include "game/player/Player.h"
#include "game/world/Building.h"
#include "game/world/WorldGenerator.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Vector3;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BuildingsAlongTheLine, LootLiesOnTheFloorsOfBuildingsOnBothSides) {
  testing_support::TestEngine t;
  content::Register();
  engine::Random::InitState(19);
  std::string script = ReadAll(std::string(IRONHAUL_CONFIG_DIR) + "/../../tests/scenarios/scripts/drive_desktop.txt");
  ASSERT_FALSE(script.empty());
  // Keep the throttle open once seated, instead of stepping off, and write no dumps.
  script = script.substr(0, script.find("at 62.0"));
  for (size_t at; (at = script.find("at 2.0 dump")) != std::string::npos;) script.erase(at, script.find('\n', at) - at);
  t.engine().AddModule(engine::ScriptedInput::FromText(script, "drive"));
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  auto* render = t.engine().GetModule<engine::RenderModule>();
  int mostDrawCalls = 0;
  for (int k = 0; k < 90; ++k) {
    t.Seconds(1.0, 0.02);
    mostDrawCalls = std::max(mostDrawCalls, render->lastFrame().drawCalls);
  }
  game::WorldGenerator* world = game::WorldGenerator::instance;
  ASSERT_NE(world, nullptr);
  const float playerZ = world->player->position().z;
  ASSERT_GT(playerZ, 1000.0f) << "the train did not get going";

  struct Placed {
    GameObject* object;
    game::Building* building;
  };
  std::vector<Placed> buildings;
  for (const game::PlacedSegment& s : world->buildingCont)
    if (GameObject* c = s.object.Get())
      for (engine::Transform* child : c->transform()->children())
        if (auto* b = child->gameObject()->GetComponent<game::Building>()) buildings.push_back({child->gameObject(), b});
  int sides[2] = {0, 0}, looted = 0;
  for (const Placed& p : buildings) {
    const Vector3 at = p.object->transform()->position();
    sides[at.x > 0]++;
    // None inside the first save zone's surroundings: they start beyond 60 of it.
    EXPECT_GT(at.z, 60.0f) << p.object->name;
    if (p.object->activeInHierarchy()) looted += p.building->itemsPlaced > 0;
    // Far behind the train they sleep.
    if (at.z < playerZ - 2.0f * world->config.generateDistance - 50.0f) {
      EXPECT_FALSE(p.object->activeInHierarchy()) << p.object->name;
    }
  }
  EXPECT_GT(sides[0], 3);
  EXPECT_GT(sides[1], 3);
  EXPECT_GT(looted, 3);

  // Every item beyond the start lies in or by a building, on a floor, a shelf or the
  // ground: none fell through a floor, also not after its building went to sleep.
  int onFloors = 0;
  std::vector<game::Item*> items;
  engine::FindObjectsOfType(items);
  for (game::Item* item : items) {
    const Vector3 p = item->transform()->position();
    // The start's shop and what rides on the train (or fell off it by the track).
    if (p.z < 100.0f || std::abs(p.x) < 4.0f) continue;
    float nearest = 1e9f;
    for (const Placed& b : buildings) {
      const Vector3 d = p - b.object->transform()->position();
      nearest = std::min(nearest, std::sqrt(d.x * d.x + d.z * d.z));
    }
    EXPECT_LT(nearest, 12.0f) << item->gameObject()->name << " at z " << p.z;
    EXPECT_GT(p.y, -0.5f) << item->gameObject()->name << " fell through at x " << p.x << " z " << p.z << " player " << playerZ;
    onFloors += p.y > 0.25f;
  }
  EXPECT_GT(onFloors, 5);
  EXPECT_LE(mostDrawCalls, 150);
}

}  // namespace
