// The cab's lamp and firebox glow on the real train template: they reach the cab and the
// tender's front, glow by themselves, and light the cab only as far as the quality
// setting's limit of additional lights allows.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestEngine.h"

namespace {
using engine::Vector3;

struct CabLights : ::testing::Test {
  testing_support::TestEngine t;
  engine::RenderModule* render = nullptr;
  engine::GameObject* train = nullptr;
  void SetUp() override {
    content::Register();
    render = t.engine().GetModule<engine::RenderModule>();
    train = engine::Instantiate(engine::Templates::Find("Train"), Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    // The driver's eye in the cab, looking back at the tender.
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform()->SetPosition({0.0f, 3.4f, -3.5f});
    eye->transform()->SetEulerAngles({15.0f, 180.0f, 0.0f});
    eye->AddComponent<engine::Camera>();
    t.Frames(1);
  }
  void TearDown() override { engine::RenderSettings::maxAdditionalLights = 2; }
  engine::Light* LightOf(const char* path) {
    engine::Transform* at = train->transform()->Find(path);
    return at ? at->gameObject()->GetComponent<engine::Light>() : nullptr;
  }
};

TEST_F(CabLights, TheLampReachesTheTenderAndTheFireboxTheCabFloor) {
  engine::Light* lamp = LightOf("Locomotive/Cab/Cab Lamp/Light");
  engine::Light* fire = LightOf("Locomotive/Cab/Firebox Glow/Light");
  ASSERT_TRUE(lamp && fire);
  for (engine::Light* l : {lamp, fire}) {
    EXPECT_EQ(l->type, engine::LightType::Point);
    EXPECT_GT(l->intensity, 0.5f);
  }
  const Vector3 lampAt = lamp->transform()->position(), fireAt = fire->transform()->position();
  // The tender's front face and the top of its load (train-local, the train at the origin)
  // get at least a third of the lamp's light (it falls off as (1 - d / range)²).
  EXPECT_LT(glm::distance(lampAt, Vector3(0.0f, 2.4f, -6.2f)), lamp->range * 0.35f);
  EXPECT_LT(glm::distance(lampAt, Vector3(0.0f, 3.7f, -8.0f)), lamp->range * 0.42f);
  // The cab floor in front of the firebox door.
  EXPECT_LT(glm::distance(fireAt, Vector3(0.0f, 1.7f, -3.5f)), fire->range * 0.5f);
  // The glass and the grate shine by themselves.
  for (const char* path : {"Locomotive/Cab/Cab Lamp/Glass", "Locomotive/Cab/Firebox Glow"}) {
    auto* r = train->transform()->Find(path)->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->sharedMaterial->shader, "Unlit") << path;
  }
}

TEST_F(CabLights, TheHeadlampLightsTheTrackAheadOfTheEngine) {
  engine::Light* beam = LightOf("Locomotive/Headlamp/Headlamp Beam");
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->type, engine::LightType::Point);
  EXPECT_GT(beam->intensity, 1.0f);
  // The rail heads from just ahead of the buffer beam (z 7) to 20 m out get at least a
  // sixth of its light, and the cab (behind the boiler) next to none.
  const Vector3 at = beam->transform()->position();
  for (float z : {7.0f, 14.0f, 21.0f})
    EXPECT_LT(glm::distance(at, Vector3(0.72f, 0.62f, z)), beam->range * 0.6f) << "rail at z " << z;
  EXPECT_GT(glm::distance(at, Vector3(0.0f, 2.5f, -3.8f)), beam->range);
  auto* lens = train->transform()->Find("Locomotive/Headlamp/Lens")->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(lens);
  EXPECT_EQ(lens->sharedMaterial->shader, "Unlit");
}

TEST_F(CabLights, TheyLightTheCabUpToTheQualityLimit) {
  // Lights that lit something (there is no sun in this scene). With one allowed, each mesh
  // takes its nearest, so the cab and the tender may still use one each.
  struct Case {
    int limit, least, most;
  };
  for (const Case c : {Case{2, 2, 2}, Case{1, 1, 2}, Case{0, 0, 0}}) {
    engine::RenderSettings::maxAdditionalLights = c.limit;
    t.Frames(1);
    EXPECT_GE(render->lastFrame().lights, c.least) << "limit " << c.limit;
    EXPECT_LE(render->lastFrame().lights, c.most) << "limit " << c.limit;
  }
}

}  // namespace
