// The cone cast: angle filtering at its edges and the white recolour of every swept object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ConeCastExstension.h"
#include "game/core/ConeCastExtension.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using game::ConeCastExtension;

namespace {

const Color kRed(1, 0, 0, 1), kWhite(1, 1, 1, 1);

GameObject* Target(const char* name, Vector3 at, bool renderer = true) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(at);
  g->AddComponent<SphereCollider>()->radius = 0.5f;
  if (renderer) {
    auto* r = g->AddComponent<MeshRenderer>();
    r->sharedMaterial = Material::Create();
    r->material()->SetColor(kRed);
  }
  return g;
}

Color ColorOf(GameObject* g) { return g->GetComponent<MeshRenderer>()->material()->color(); }

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject()->name);
  return out;
}

TEST(ConeCastExtension, AngleEdgeCases) {
  struct Case {
    const char* name;
    Vector3 direction, v;
    float expected;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 2}, {0, 0, 5}, 0.0f},
      {"hit at the origin", {0, 0, 1}, {0, 0, 0}, 0.0f},
      {"zero direction", {0, 0, 0}, {1, 0, 0}, 0.0f},
      {"square angle", {0, 0, 1}, {3, 0, 0}, 90.0f},
      {"behind", {0, 0, 1}, {0, 0, -1}, 180.0f},
      {"diagonal, unnormalised", {0, 0, 7}, {1, 0, 1}, 45.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ConeCastExtension::AngleTo(c.direction, c.v), c.expected, 1e-3f) << c.name;
}

TEST(ConeCastExtension, FiltersByConeAngleAndRecoloursEverySweptObject) {
  testing_support::TestEngine t;
  GameObject* ahead = Target("Ahead", {0, 0, 6});
  GameObject* aside = Target("Aside", {2.5f, 0, 6});  // inside the sweep, about 22 degrees off
  GameObject* plain = Target("Plain", {-2.5f, 0, 9}, false);
  GameObject* far = Target("Far", {20, 0, 6});  // never swept
  t.Frames(1);
  game::ConeCastExstension* idle = ahead->AddComponent<game::ConeCastExstension>();
  ASSERT_NE(idle, nullptr);

  // A cone of 0 keeps nothing, yet every swept object turns white.
  EXPECT_TRUE(ConeCastExtension::ConeCastAll({0, 0, 0}, 3.0f, {0, 0, 1}, 20.0f, 0.0f).empty());
  EXPECT_EQ(ColorOf(ahead), kWhite);
  EXPECT_EQ(ColorOf(aside), kWhite);
  EXPECT_EQ(ColorOf(far), kRed);
  EXPECT_EQ(plain->GetComponent<MeshRenderer>(), nullptr);

  // A small cone keeps the hit straight ahead only.
  EXPECT_EQ(Names(ConeCastExtension::ConeCastAll({0, 0, 0}, 3.0f, {0, 0, 1}, 20.0f, 5.0f)),
            (std::vector<std::string>{"Ahead"}));

  // A hit exactly at the cone angle is outside; a hair wider takes it in.
  const auto all = ConeCastExtension::ConeCastAll({0, 0, 0}, 3.0f, {0, 0, 1}, 20.0f, 180.0f);
  ASSERT_EQ(all.size(), 3u);
  const RaycastHit* asideHit = nullptr;
  for (const auto& h : all)
    if (h.collider->gameObject() == aside) asideHit = &h;
  ASSERT_NE(asideHit, nullptr);
  const float edge = ConeCastExtension::AngleTo({0, 0, 1}, asideHit->point);
  ASSERT_GT(edge, 5.0f);
  auto withAside = [&](float cone) {
    for (const auto& h : ConeCastExtension::ConeCastAll({0, 0, 0}, 3.0f, {0, 0, 1}, 20.0f, cone))
      if (h.collider->gameObject() == aside) return true;
    return false;
  };
  EXPECT_FALSE(withAside(edge));
  EXPECT_TRUE(withAside(std::nextafter(edge, 1000.0f)));
}

TEST(ConeCastExtension, TheSweepStartsMaxRadiusBackAlongWorldZ) {
  testing_support::TestEngine t;
  // A sphere of radius 2 swept 0.5 along +x. Started at the origin it would reach z -2 to
  // +2; started 2 back along z, from z -4 to 0. "Behind" (its near side at z -2.7) is
  // reached only from the moved start, "Ahead" (its near side at z 1.8) only from the origin.
  Target("Behind", {0, 0, -3.2f});
  Target("Ahead", {0, 0, 2.3f});
  t.Frames(1);
  const auto hits = ConeCastExtension::ConeCastAll({0, 0, 0}, 2.0f, {1, 0, 0}, 0.5f, 180.0f);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Behind"}));
}

}  // namespace
