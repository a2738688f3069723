#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
struct RenderFixture : ::testing::Test {
  testing_support::TestEngine t;
  RenderModule* render = t.engine().AddModule(std::make_unique<RenderModule>());
  Camera* cam = [] {
    GameObject* g = GameObject::Create("Camera");
    g->tag = "MainCamera";
    return g->AddComponent<Camera>();
  }();
  MeshRenderer* Add(const MeshPtr& mesh, const MaterialPtr& mat, const Vector3& at) {
    GameObject* g = GameObject::Create("Thing");
    g->transform()->SetPosition(at);
    return g->AddComponent<MeshRenderer>(mesh, mat);
  }
};
}  // namespace

TEST_F(RenderFixture, RepeatedMeshesShareOneInstancedCall) {
  auto box = MeshBuilder::Box(Vector3(1));
  auto mat = Material::Create();
  for (int i = 0; i < 50; ++i) Add(box, mat, Vector3(0, 0, 10 + i));
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  EXPECT_EQ(render->lastFrame().triangles, 50 * 12);
  render->instancing = false;
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 50);
}

TEST_F(RenderFixture, CullsBehindTheCameraAndBeyondTheCullDistance) {
  auto box = MeshBuilder::Box(Vector3(1));
  auto mat = Material::Create();
  Add(box, mat, Vector3(0, 0, 10));
  Add(box, mat, Vector3(0, 0, -10));           // behind
  Add(box, mat, Vector3(0, 0, 5000));          // past the far plane
  Add(box, mat, Vector3(0, 0, 60))->cullDistance = 50;
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  EXPECT_EQ(render->lastFrame().culled, 3);
}

TEST_F(RenderFixture, CullingHoldsFarFromTheOrigin) {
  cam->transform()->SetPosition(Vector3(0, 2, 40000));
  auto box = MeshBuilder::Box(Vector3(1));
  Add(box, Material::Create(), Vector3(0, 2, 40010));
  Add(box, Material::Create(), Vector3(0, 2, 39990));
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);  // the one behind is culled
}

TEST_F(RenderFixture, PointLightsPerObjectFollowTheLimit) {
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  for (int i = 0; i < 4; ++i) {
    GameObject* g = GameObject::Create("Lamp");
    g->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 10));
    Light* l = g->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 5;
  }
  Add(MeshBuilder::Box(Vector3(1)), Material::Create(), Vector3(0, 0, 10));
  struct Case { int limit, lights; };
  for (Case c : {Case{2, 3}, Case{0, 1}, Case{8, 5}}) {
    RenderSettings::maxAdditionalLights = c.limit;
    t.Frames(1);
    EXPECT_EQ(render->lastFrame().lights, c.lights) << "limit " << c.limit;
  }
}

TEST_F(RenderFixture, DumpReportsTheLastFrame) {
  Add(MeshBuilder::Box(Vector3(1)), Material::Create(), Vector3(0, 0, 10));
  t.Frames(1);
  const nlohmann::json j = t.engine().DumpState();
  EXPECT_EQ(j["render"]["drawCalls"], 1);
  EXPECT_EQ(j["render"]["triangles"], 12);
}

TEST(Camera, ProjectsAndCastsRaysConsistently) {
  testing_support::TestEngine t;
  GameObject* g = GameObject::Create("Camera");
  Camera* cam = g->AddComponent<Camera>();
  g->transform()->SetPosition(Vector3(3, 2, 40000));
  g->transform()->SetEulerAngles(Vector3(10, 30, 0));
  const Vector3 target = g->transform()->position() + g->transform()->forward() * 20.0f +
                         g->transform()->right() * 3.0f;
  const Vector3 s = cam->WorldToScreenPoint(target);
  EXPECT_NEAR(s.z, 20.0f, 1e-2f);
  EXPECT_GT(s.x, Screen::width / 2.0f);  // right of the centre
  const Ray r = cam->ScreenPointToRay(s);
  const Vector3 toTarget = glm::normalize(target - r.origin);
  EXPECT_GT(glm::dot(r.direction, toTarget), 0.99999f);
  // The centre of the screen looks straight ahead.
  const Ray c = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
  EXPECT_GT(glm::dot(c.direction, g->transform()->forward()), 0.99999f);
}

TEST(Material, NamedPropertiesAndOwnCopies) {
  auto m = Material::Create("Sky");
  EXPECT_EQ(m->GetColor("_FogColor"), Color(0.0f));  // unset reads as transparent black
  m->SetColor("_FogColor", Color(1, 0.5f, 0.25f, 1));
  m->SetFloat("_DayBlendFactor", 0.5f);
  EXPECT_EQ(m->GetColor("_FogColor"), Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(m->GetFloat("_DayBlendFactor"), 0.5f);
  testing_support::TestEngine t;
  MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>(MeshBuilder::Box(Vector3(1)), m);
  a->material()->SetColor("_FogColor", Color(0, 0, 1, 1));
  EXPECT_EQ(m->GetColor("_FogColor"), Color(1, 0.5f, 0.25f, 1));  // the shared one is untouched
}

TEST(ParticleSystem, PlayStopAndChildren) {
  testing_support::TestEngine t;
  GameObject* root = GameObject::Create("Fire");
  auto* fire = root->AddComponent<ParticleSystem>(ParticlePreset::Fire);
  GameObject* child = GameObject::Create("Smoke", root->transform());
  auto* smoke = child->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
  fire->Play();
  EXPECT_TRUE(smoke->isPlaying());
  t.Frames(30);
  EXPECT_GT(fire->particleCount(), 0);
  EXPECT_GT(smoke->time(), 0.4f);
  fire->Stop();
  EXPECT_FALSE(fire->isPlaying());
  EXPECT_FALSE(smoke->isPlaying());
  t.Frames(300);
  EXPECT_EQ(fire->particleCount(), 0);  // the last particles faded
  auto* flash = GameObject::Create("Flash")->AddComponent<ParticleSystem>(ParticlePreset::MuzzleFlash);
  flash->Play();
  EXPECT_GT(flash->particleCount(), 0);  // a burst at once
  t.Frames(30);
  EXPECT_FALSE(flash->isPlaying());      // a one-shot ends by itself
}
