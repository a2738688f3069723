// Chimneys smoke, on the real building templates: the farmhouse and the stores let their
// plumes go while the camera is near, and stop far off (the fog hides them there).
#include "content/templates/ChimneySmoke.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::GameObject;
using engine::Vector3;

TEST(ChimneySmoke, HousesSmokeWhileTheCameraIsNearAndStopFarOff) {
  testing_support::TestEngine t;
  content::Register();
  GameObject* eye = GameObject::Create("Eye");
  eye->AddComponent<engine::Camera>();
  std::vector<engine::ParticleSystem*> plumes;
  for (const char* name : {"Farmhouse", "General Store", "Bank", "Saloon"}) {
    GameObject* b = engine::Instantiate(engine::Templates::Find(name), Vector3(15, 0, 60), engine::Quaternion(1, 0, 0, 0));
    const auto smokes = b->GetComponentsInChildren<content::ChimneySmoke>();
    ASSERT_EQ(smokes.size(), 1u) << name;
    plumes.push_back(smokes[0]->plume.Get());
    // The plume leaves above the roof: above everything else the building draws.
    EXPECT_GT(smokes[0]->transform()->position().y, 4.5f) << name;
  }
  eye->transform()->SetPosition({0, 2, 0});
  t.Frames(30);
  for (auto* p : plumes) {
    EXPECT_TRUE(p->isPlaying());
    EXPECT_GT(p->particleCount(), 0);
  }
  eye->transform()->SetPosition({0, 2, 1000});
  t.Frames(1);
  for (auto* p : plumes) EXPECT_FALSE(p->isPlaying());
}

}  // namespace
