// The navigation mesh along the main run: built on the ground around the player as the
// world streams, never on the train.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vector3;

TEST(NavOnTheLine, TheGroundAroundThePlayerIsWalkableAndTheTrainIsNot) {
  testing_support::TestEngine t;
  engine::Input::Reset();
  content::Register();
  ASSERT_TRUE(t.engine().LoadSceneNow("SampleScene"));
  t.Frames(120);
  ASSERT_TRUE(game::Player::instance && game::Train::instance);
  EXPECT_GT(NavMesh::tileCount(), 20);
  EXPECT_EQ(NavMesh::pendingTiles(), 0);
  const Vector3 p = game::Player::instance->position();
  NavMeshHit hit;
  for (float x : {-40.0f, -8.0f, 8.0f, 40.0f}) {
    SCOPED_TRACE(x);
    // The country rises away from the line: look within 15 m and expect ground below.
    ASSERT_TRUE(NavMesh::SamplePosition({x, p.y + 1.0f, p.z + 20.0f}, hit, 15.0f));
    EXPECT_LT(glm::length(engine::Vector2(hit.position.x - x, hit.position.z - p.z - 20.0f)), 2.0f);
  }
  // Above the train the nearest walkable point is the track bed under it, not its floor.
  const Vector3 train = game::Train::instance->transform()->position();
  ASSERT_TRUE(NavMesh::SamplePosition(train + Vector3(0, 3, 0), hit, 5.0f));
  EXPECT_LT(hit.position.y, 0.6f);
}

}  // namespace
