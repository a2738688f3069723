// Steam and dust follow the train's speed; birds keep to the country about the player and
// come back into the view only from beyond the camera's far fade.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/templates/TrainSteam.h"
#include "content/world/Birds.h"
#include "engine/core/Template.h"
#include "game/player/Player.h"
#include "game/train/Train.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Vector3;

TEST(TrainSteamTest, SteamAndDustFollowTheSpeedAndTheCountry) {
  testing_support::TestEngine t;
  content::Register();
  GameObject* root = engine::Instantiate(engine::Templates::Find("Train"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
  auto* train = root->GetComponent<game::Train>();
  auto* steam = root->GetComponent<content::TrainSteam>();
  ASSERT_TRUE(train && steam && steam->steamLeft && steam->steamRight && steam->dust);
  train->config.maxSpeed = 20.0f;
  struct Case {
    float z, speed;
    bool steam, dust;
  } cases[] = {{2000, 0, false, false}, {2000, 5, true, true}, {2000, 20, true, true}, {25000, 20, true, true}, {15000, 20, true, true}};
  float steamAt[5], dustAt[5];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    root->transform()->SetPosition({0, 0, c.z});
    train->currentSpeed = c.speed;
    steam->Update();
    steamAt[i] = steam->steamLeft->emissionRate;
    dustAt[i] = steam->dust->emissionRate;
    EXPECT_EQ(steamAt[i] > 0, c.steam) << "case " << i;
    EXPECT_EQ(steam->steamRight->emissionRate, steamAt[i]);
    EXPECT_EQ(dustAt[i] > 0, c.dust) << "case " << i;
  }
  EXPECT_GT(steamAt[2], steamAt[1]);  // faster, more
  EXPECT_GT(dustAt[2], dustAt[1]);
  EXPECT_GT(dustAt[3], 2.0f * dustAt[4]);  // the dry country throws far more dust than the forest
}

TEST(BirdsTest, FlocksReturnOnlyFromBeyondTheFade) {
  testing_support::TestEngine t;
  auto* player = GameObject::Create("Player")->AddComponent<game::Player>();
  auto* birds = GameObject::Create("Birds")->AddComponent<content::Birds>();
  t.Frames(1);
  ASSERT_EQ(birds->flockList().size(), 3u);
  std::vector<Vector3> centres;
  for (const auto& f : birds->flockList()) centres.push_back(f.centre);
  int moved = 0;
  for (float z = 0; z < 3000.0f; z += 8.0f) {
    player->transform()->SetPosition({0, 0, z});
    t.Frames(1);
    for (size_t i = 0; i < centres.size(); ++i) {
      const auto& f = birds->flockList()[i];
      for (const auto& b : f.birds) {
        const Vector3 at = b->transform()->position();
        ASSERT_GT(at.y, 20.0f);
        ASSERT_GT(at.z, z - birds->behind - 40.0f);
        ASSERT_LT(at.z, z + birds->ahead + 90.0f);
        // A flock that has just moved is out beyond the far fade (291 in the run).
        if (f.centre != centres[i]) {
          EXPECT_GT(glm::length(at - Vector3(0, 1.8f, z)), 300.0f);
        }
      }
      if (f.centre != centres[i]) ++moved;
      centres[i] = f.centre;
    }
  }
  EXPECT_GT(moved, 10);  // they keep coming back
}

}  // namespace
