// The real train template as it stands on the line: every wheel's tread on a rail head with
// its spokes outwards, and the driver's seat where a player fits between the cab's walls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/Content.h"
#include "content/templates/WorldTemplates.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "game/train/Train.h"
#include "game/train/TrainWheels.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;

struct TrainTemplate : ::testing::Test {
  testing_support::TestEngine t;
  engine::GameObject* train = nullptr;
  void SetUp() override {
    content::Register();
    train = engine::Instantiate(engine::Templates::Find("Train"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    t.Frames(1);
  }
};

TEST_F(TrainTemplate, EveryWheelRunsOnARailWithItsSpokesOutwards) {
  auto* wheels = train->GetComponent<game::TrainWheels>();
  ASSERT_NE(wheels, nullptr);
  ASSERT_EQ(wheels->wheels.size(), 16u);  // five a side under the engine, three under the tender
  int left = 0, right = 0;
  for (const auto& w : wheels->wheels) {
    engine::GameObject* o = w.object.Get();
    ASSERT_NE(o, nullptr);
    const Vector3 at = o->transform()->position();
    EXPECT_NEAR(std::abs(at.x), content::kRailX, 1e-4f) << "wheel at z " << at.z;
    EXPECT_NEAR(at.y - w.radius, content::kRailTop, 1e-4f) << "wheel at z " << at.z;
    (at.x > 0 ? right : left)++;
    // The spokes stand out on the far side from the flange: the mesh reaches further
    // outwards than inwards along its axle.
    auto* r = o->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh);
    const engine::Bounds& b = r->mesh->bounds();
    const float outwards = at.x > 0 ? b.max().x : -b.min().x, inwards = at.x > 0 ? -b.min().x : b.max().x;
    EXPECT_GT(outwards, inwards + 0.03f) << "wheel at x " << at.x << " z " << at.z;
  }
  EXPECT_EQ(left, right);
}

TEST_F(TrainTemplate, APlayerFitsOnTheSeatSeatedAndStanding) {
  auto* tr = train->GetComponent<game::Train>();
  ASSERT_TRUE(tr && tr->playerPoint);
  const Vector3 seat = tr->playerPoint->position();
  // The player's capsule (radius 0.35, 1.8 m tall) from its feet on the seat: its three
  // spheres touch no solid part of the train, while it stands on the seat's box.
  for (float up : {0.36f, 0.9f, 1.44f}) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(seat + Vector3(0, up, 0), 0.34f)) {
      if (c->isTrigger) continue;
      ADD_FAILURE() << "the seated player meets a solid collider of " << c->gameObject()->name << " at " << up
                    << " m over the seat";
    }
  }
  engine::RaycastHit under;
  ASSERT_TRUE(engine::Physics::Raycast(seat + Vector3(0, 0.1f, 0), Vector3(0, -1, 0), under, 0.2f));
  EXPECT_NEAR(under.point.y, seat.y, 1e-3f);  // the seat's top
}

}  // namespace
