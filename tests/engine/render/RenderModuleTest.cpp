#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameList.h"
#include "engine/render/Light.h"
#include "engine/render/LiveList.h"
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
  RenderModule* render = t.engine().GetModule<RenderModule>();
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
  // The boxes stand at z = 10 to 59, all ahead of the camera, so culling takes none of them out of
  // the counts.
  for (int i = 0; i < 50; ++i) Add(box, mat, Vector3(0, 0, 10 + i));
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  // A box is 6 faces of 2 triangles. Instancing saves calls, not triangles: all 50 copies still
  // count.
  EXPECT_EQ(render->lastFrame().triangles, 50 * 12);
  render->instancing = false;
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 50);
}

// Skinned renderers of one mesh share one instanced call, each instance with its own bones'
// poses in its own frame, measured from the pose the mesh was made in.
TEST_F(RenderFixture, SkinnedRenderersOfOneMeshShareOneCallEachInItsOwnPose) {
  auto mesh = MeshBuilder::Box(Vector3(1));
  mesh->bones.resize(mesh->positions.size());
  for (size_t i = 0; i < mesh->bones.size(); ++i) mesh->bones[i] = uint8_t(i % 2);
  auto mat = Material::Create();
  std::vector<Transform*> arms;
  for (int k = 0; k < 3; ++k) {
    MeshRenderer* r = Add(mesh, mat, Vector3(float(k), 0, 10));
    r->transform()->SetEulerAngles({0, 90, 0});  // the poses are in the figure's own frame
    Transform* arm = GameObject::Create("Arm", r->transform())->transform();
    Transform* body = GameObject::Create("Body", r->transform())->transform();
    arm->SetLocalPosition({0, 1, 0});  // where the mesh was made with it
    r->bones = {arm, body};
    r->bindPoses = {glm::translate(Matrix4(1.0f), Vector3(0, -1, 0)), Matrix4(1.0f)};
    arms.push_back(arm);
  }
  arms[1]->SetLocalPosition({0, 1.5f, 0.25f});
  Add(mesh, mat, Vector3(0, 0, 14));  // the same mesh without bones: rigid, a call of its own
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 2);
  const FrameList& f = render->lastFrameList();
  ASSERT_EQ(f.opaque.size(), 2u);
  const FrameList::Batch& skinned = f.opaque[0].boneCount ? f.opaque[0] : f.opaque[1];
  ASSERT_EQ(skinned.boneCount, 2);
  ASSERT_EQ(skinned.models.size(), 3u);
  ASSERT_EQ(skinned.bonePoses.size(), 6u);
  for (size_t i = 0; i < 3; ++i) {
    const int k = int(std::lround(skinned.models[i][3].x));
    SCOPED_TRACE(k);
    const Vector3 armMoves = Vector3(skinned.bonePoses[2 * i] * Vector4(0, 0, 0, 1));
    const Vector3 expected = k == 1 ? Vector3(0, 0.5f, 0.25f) : Vector3(0.0f);
    EXPECT_NEAR(glm::length(armMoves - expected), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(Vector3(skinned.bonePoses[2 * i + 1][3])), 0.0f, 1e-5f);
  }
}

TEST_F(RenderFixture, CullsBehindTheCameraAndBeyondTheCullDistance) {
  auto box = MeshBuilder::Box(Vector3(1));
  auto mat = Material::Create();
  Add(box, mat, Vector3(0, 0, 10));
  Add(box, mat, Vector3(0, 0, -10));           // behind
  Add(box, mat, Vector3(0, 0, 5000));          // past the far plane
  // The limit is measured to the near side of the bounds: 60 minus the half diagonal of about 0.87
  // is 59.1, still over 50.
  Add(box, mat, Vector3(0, 0, 60))->cullDistance = 50;
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  // The boxes share mesh and material, so several of them could still go out as one call; this
  // count is what shows that three were rejected.
  EXPECT_EQ(render->lastFrame().culled, 3);
}

// Past the camera's far fade nothing is drawn; up to it everything is, sky details too
// (they belong to the dome, not to the distance).
TEST_F(RenderFixture, NothingBeyondTheFarFadeIsDrawn) {
  auto box = MeshBuilder::Box(Vector3(2));  // a bounding sphere of radius sqrt(3)
  auto mat = Material::Create();
  Add(box, mat, Vector3(0, 0, 100));
  Add(box, Material::Create(), Vector3(0, 0, 301));  // its near side inside 300
  Add(box, Material::Create(), Vector3(0, 0, 310));
  MeshRenderer* sky = Add(box, Material::Create(), Vector3(0, 0, 600));
  sky->isSky = true;
  struct Case {
    float fadeEnd;
    int drawn;
  } cases[] = {{0.0f, 4}, {300.0f, 3}, {250.0f, 2}, {50.0f, 1}};
  for (const Case& c : cases) {
    cam->fadeStart = c.fadeEnd * 0.5f;
    cam->fadeEnd = c.fadeEnd;
    t.Frames(1);
    EXPECT_EQ(render->lastFrame().drawCalls, c.drawn) << "fade end " << c.fadeEnd;
  }
}

// The shadow map is drawn when the quality allows it and a sun shines on something
// opaque; its casters are the opaque renderers near its square once more, by mesh.
TEST_F(RenderFixture, TheShadowMapFollowsTheQualityAndTheSun) {
  GameObject* sunObject = GameObject::Create("Sun");
  sunObject->transform()->SetEulerAngles({90, 0, 0});  // straight down
  Light* sun = sunObject->AddComponent<Light>();
  auto box = MeshBuilder::Box(Vector3(1));
  Add(box, Material::Create(), Vector3(0, 0, 10));
  Add(box, Material::Create(), Vector3(0, 0, 30));  // another material: one more batch, the same caster
  Add(MeshBuilder::Sphere(1), Material::Create(), Vector3(0, 0, 12));
  // Seen from the sun, 125 beside the map's square (its focus 25 ahead, 64 to its corners).
  Add(MeshBuilder::Sphere(1), Material::Create(), Vector3(0, 0, 150));
  auto glass = Material::Create();
  glass->transparent = true;
  Add(box, glass, Vector3(1, 0, 12));
  struct Case {
    bool quality;
    float sunIntensity;
    bool shadows;
    int drawCalls;  // 4 opaque batches, 1 transparent, and the casters
  } cases[] = {{true, 1.0f, true, 5 + 2}, {false, 1.0f, false, 5}, {true, 0.0f, false, 5}};
  for (const Case& c : cases) {
    RenderSettings::shadows = c.quality;
    sun->intensity = c.sunIntensity;
    t.Frames(1);
    EXPECT_EQ(render->lastFrame().shadows, c.shadows) << "quality " << c.quality << " sun " << c.sunIntensity;
    EXPECT_EQ(render->lastFrame().drawCalls, c.drawCalls) << "quality " << c.quality << " sun " << c.sunIntensity;
  }
  nlohmann::json j;
  render->Dump(j);
  EXPECT_EQ(j["render"]["shadows"], false);
}

TEST_F(RenderFixture, CullingHoldsFarFromTheOrigin) {
  cam->transform()->SetPosition(Vector3(0, 2, 40000));
  auto box = MeshBuilder::Box(Vector3(1));
  // Each box gets its own material. With a shared one both could be drawn in a single instanced
  // call, and a count of 1 would prove nothing.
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
    // The lamps sit at x = 0 to 3, so with a range of 5 each of them reaches the box at x = 0.
    g->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 10));
    Light* l = g->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 5;
  }
  Add(MeshBuilder::Box(Vector3(1)), Material::Create(), Vector3(0, 0, 10));
  struct Case { int limit, lights; };
  // The sun counts outside the limit, so the expected number is 1 + min(limit, 4): 3, 1 and 5. The
  // limit of 8 shows that the count stops at the lamps there are.
  for (Case c : {Case{2, 3}, Case{0, 1}, Case{8, 5}}) {
    RenderSettings::maxAdditionalLights = c.limit;
    t.Frames(1);
    EXPECT_EQ(render->lastFrame().lights, c.lights) << "limit " << c.limit;
  }
}

// The grid passes over whole cells; what it draws must equal testing every renderer, frame
// after frame, while renderers move (themselves or through a parent), swap or lose meshes,
// get disabled or destroyed and the camera travels and turns.
TEST_F(RenderFixture, GridCullingMatchesTestingEveryRenderer) {
  // The fixed seed replays the same sequence, so a failure at a given frame can be reproduced. The
  // state wraps modulo 2^32 by unsigned arithmetic.
  struct Lcg {
    uint32_t s = 2024;
    float Next(float lo, float hi) {
      s = s * 1664525u + 1013904223u;
      // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives a
      // fraction from 0 up to just under 1.
      return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
    // The small subtraction keeps the index below n: for n = 4 the value stays under 4 and
    // truncates to 3 at most. n must not be 0.
    size_t Pick(size_t n) { return static_cast<size_t>(Next(0, static_cast<float>(n) - 0.001f)); }
  } rng;
  // Distinct triangle counts, so a wrong pick shows in the sum; the long one spans cells.
  const std::vector<MeshPtr> meshes = {MeshBuilder::Box(Vector3(1)), MeshBuilder::Sphere(2.0f, 8, 6),
                                       MeshBuilder::Box(Vector3(8, 2, 600)), MeshBuilder::Sphere(0.5f, 5, 4)};
  const auto mat = Material::Create();
  std::vector<GameObject*> parents;
  for (int i = 0; i < 6; ++i) {
    parents.push_back(GameObject::Create("Carrier"));
    parents.back()->transform()->SetPosition(Vector3(0, 0, rng.Next(0, 6000)));
  }
  std::vector<MeshRenderer*> renderers;
  // The i = 0 object gets two renderers, so renderers[0] and [1] share it, and renderers[3]
  // belongs to i = 2, which has neither a parent nor a cull distance. The scripted steps below
  // depend on this order.
  for (int i = 0; i < 400; ++i) {
    MeshRenderer* r = Add(meshes[rng.Pick(meshes.size())], mat, Vector3(rng.Next(-300, 300), rng.Next(-5, 20), rng.Next(-200, 6500)));
    if (i % 7 == 0) r->transform()->SetParent(parents[rng.Pick(parents.size())]->transform());
    if (i % 11 == 0) r->cullDistance = rng.Next(50, 400);
    renderers.push_back(r);
    if (i % 13 == 0) renderers.push_back(r->gameObject()->AddComponent<MeshRenderer>(meshes[3], mat));  // two on one object
  }
  Add(nullptr, mat, Vector3(0, 0, 20));  // no mesh yet
  cam->farClipPlane = 800;

  // Takes the six clip planes out of a projection-view matrix. glm stores columns, so the
  // transpose makes tr[i] a row; each plane is the last row plus or minus another, with its normal
  // pointing into the view.
  auto planesOf = [](const Matrix4& m) {
    const Matrix4 tr = glm::transpose(m);
    std::array<Vector4, 6> p = {tr[3] + tr[0], tr[3] - tr[0], tr[3] + tr[1], tr[3] - tr[1], tr[3] + tr[2], tr[3] - tr[2]};
    for (Vector4& v : p) v /= glm::length(Vector3(v));
    return p;
  };
  for (int frame = 0; frame < 40; ++frame) {
    cam->transform()->SetPosition(Vector3(rng.Next(-50, 50), 3, frame * 150.0f));
    // Every fifth frame looks straight back, over ground the camera has already passed.
    cam->transform()->SetEulerAngles(Vector3(rng.Next(-10, 10), frame % 5 == 4 ? 180.0f : rng.Next(-60, 60), 0));
    // Moves the children without touching their own transforms, so the grid has to notice a change
    // made higher up.
    for (GameObject* p : parents) p->transform()->Translate(Vector3(0, 0, rng.Next(-40, 120)));
    for (int k = 0; k < 5; ++k) {
      MeshRenderer* r = renderers[rng.Pick(renderers.size())];
      if (!r) continue;
      r->transform()->SetPosition(Vector3(rng.Next(-300, 300), 0, rng.Next(-200, 6500)));
      // The mesh is simply assigned, with no call to announce the swap.
      r->mesh = meshes[rng.Pick(meshes.size())];
    }
    if (frame % 3 == 0) {
      // Indices 0 to 3 are left out here and in the destruction below, because the scripted steps
      // still need those renderers alive and in a known state.
      const size_t i = rng.Pick(renderers.size());
      if (renderers[i] && i > 3) renderers[i]->SetEnabled(!renderers[i]->enabled());
    }
    // The first two share an object: the one watching its transform goes, the other moves.
    if (frame == 5) renderers[0]->SetEnabled(false);
    // Runs after the carriers have moved, so the object really ends up 20 units ahead of the
    // camera, where losing track of it would upset the totals.
    if (frame == 6) renderers[1]->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 20.0f);
    if (frame == 8) renderers[0]->SetEnabled(true);
    if (frame == 9) renderers[1]->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 40.0f);
    if (frame % 4 == 1) {
      const size_t i = rng.Pick(renderers.size());
      if (renderers[i] && i > 3) {
        GameObject* gone = renderers[i]->gameObject();
        // Destruction is deferred, so the loop below can still read gameObject(). It clears every
        // entry on that object, since two renderers may share one.
        t.engine().Destroy(gone);
        for (MeshRenderer*& r : renderers)
          if (r && r->gameObject() == gone) r = nullptr;
        t.Frames(1);  // freed at the end of this one
      }
    }
    if (frame == 10) {
      // The move and the loss of the mesh fall in the same frame, so the moved renderer has no
      // bounds left to place it by.
      renderers[3]->transform()->Translate(Vector3(0, 1, 0));
      renderers[3]->mesh.reset();
    }
    if (frame == 20) {
      renderers[3]->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 30.0f);
      renderers[3]->mesh = meshes[2];
    }
    // Changes the bounds of all renderers sharing this mesh, though none of them is touched.
    // MarkChanged follows the edit.
    if (frame == 25) meshes[1]->positions[0] *= 40.0f, meshes[1]->MarkChanged();
    t.Frames(1);

    const Vector3 camPos = cam->transform()->position();
    // The view matrix here has rotation only, so the planes live in a space with the camera at its
    // origin. The model matrices below are shifted by camPos to match.
    const auto planes = planesOf(cam->projectionMatrix() * cam->rotationViewMatrix());
    int triangles = 0, culled = 0;
    // There is no enabled check in this loop; it relies on the list leaving disabled renderers
    // out.
    for (MeshRenderer* r : LiveList<MeshRenderer>::items()) {
      if (!r->mesh || r->mesh->indices.empty()) continue;
      Matrix4 model = r->transform()->localToWorldMatrix();
      model[3] = Vector4(Vector3(model[3]) - camPos, 1.0f);
      const Bounds b = r->mesh->bounds().Transformed(model);
      // Zero means no limit. The 8 x 2 x 600 box has a half diagonal of about 300, so with a limit
      // of 50 it goes only once its centre is some 350 away.
      bool out = r->cullDistance > 0 && glm::length(b.center) - glm::length(b.extents) > r->cullDistance;
      // A box is out when even its corner furthest along the normal lies behind the plane. For a
      // plane x = 0 and half size 0.5, a centre at -0.4 stays and one at -0.6 goes.
      for (const Vector4& p : planes)
        out = out || glm::dot(Vector3(p), b.center) + p.w < -glm::dot(b.extents, glm::abs(Vector3(p)));
      if (out) ++culled;
      else triangles += static_cast<int>(r->mesh->triangleCount());
    }
    ASSERT_EQ(render->lastFrame().triangles, triangles) << "frame " << frame;
    ASSERT_EQ(render->lastFrame().culled, culled) << "frame " << frame;
    // Guards against a frame in which nothing is culled, where the comparison would show little.
    EXPECT_GT(culled, 0);
  }
}

// A mesh swapped in view, the object left where it was: its cell's box grows with it, so
// the new mesh is still drawn from where only its far end shows.
TEST_F(RenderFixture, ASwappedMeshIsCulledByItsNewBounds) {
  MeshRenderer* r = Add(MeshBuilder::Box(Vector3(1)), Material::Create(), Vector3(0, 0, 10));
  t.Frames(1);
  ASSERT_EQ(render->lastFrame().drawCalls, 1);
  r->mesh = MeshBuilder::Box(Vector3(2, 2, 900));  // reaches to z = 460
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  // The box spans z = -440 to 460, so 160 units of it are still ahead; the old bounds, 9.5 to
  // 10.5, would have it culled.
  cam->transform()->SetPosition(Vector3(0, 0, 300));  // the start of the box is behind now
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  EXPECT_EQ(render->lastFrame().triangles, 12);
  r->mesh = MeshBuilder::Box(Vector3(1));
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 0);
  EXPECT_EQ(render->lastFrame().culled, 1);
}

// A drawn mesh edited in place (no swap, no move) is culled by its new bounds; meshes
// built and edited before anything draws them leave the kept bounds alone.
TEST_F(RenderFixture, AnEditedMeshIsCulledByItsNewBounds) {
  MeshPtr box = MeshBuilder::Box(Vector3(1));
  Add(box, Material::Create(), Vector3(0, 0, 10));
  t.Frames(1);
  ASSERT_EQ(render->lastFrame().drawCalls, 1);
  cam->transform()->SetPosition(Vector3(0, 0, 300));  // the box is far behind
  t.Frames(1);
  ASSERT_EQ(render->lastFrame().drawCalls, 0);
  MeshBuilder::Box(Vector3(3))->MarkChanged();  // someone else's new mesh
  for (Vector3& p : box->positions) p.z *= 900.0f;  // now reaches to z = 460
  box->MarkChanged();
  t.Frames(1);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
  EXPECT_EQ(render->lastFrame().triangles, 12);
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
  // Depth is measured along the view direction, so the 3 units to the right add nothing. Near
  // 40000 floats are about 0.004 apart, hence the loose tolerance.
  EXPECT_NEAR(s.z, 20.0f, 1e-2f);
  EXPECT_GT(s.x, Screen::width / 2.0f);  // right of the centre
  const Ray r = cam->ScreenPointToRay(s);
  // Measured from the ray's own origin, which need not be the camera's position.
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
  // material() gives this renderer a copy of its own, so the edit stays off m.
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
  // Play on the parent starts the child system too, and Stop below reaches it the same way.
  EXPECT_TRUE(smoke->isPlaying());
  t.Frames(30);
  EXPECT_GT(fire->particleCount(), 0);
  EXPECT_GT(smoke->time(), 0.4f);
  fire->Stop();
  EXPECT_FALSE(fire->isPlaying());
  EXPECT_FALSE(smoke->isPlaying());
  // Stop ends emission but leaves live particles to run out, so the count needs time to reach
  // zero.
  t.Frames(300);
  EXPECT_EQ(fire->particleCount(), 0);  // the last particles faded
  auto* flash = GameObject::Create("Flash")->AddComponent<ParticleSystem>(ParticlePreset::MuzzleFlash);
  flash->Play();
  EXPECT_GT(flash->particleCount(), 0);  // a burst at once
  t.Frames(30);
  EXPECT_FALSE(flash->isPlaying());      // a one-shot ends by itself
}
