// Small flat bodies dropped on a large triangle-mesh ground must come to rest on its
// surface: the streamed ground is a mesh of long triangles, and items like a gold bar or a
// cash bundle are only a few centimetres thick.
#include <memory>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A flat grid of 4 m × 12.5 m cells split in two triangles each, as the ground segments are.
std::shared_ptr<CollisionMesh> GroundGrid() {
  auto mesh = std::make_shared<CollisionMesh>();
  constexpr int kCols = 10, kRows = 16;
  constexpr float kDx = 4.0f, kDz = 12.5f;
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kCols; ++c)
      mesh->vertices.push_back({(float(c) - kCols * 0.5f) * kDx, 0.0f, (float(r) - kRows * 0.5f) * kDz});
  const uint32_t n = kCols + 1;
  for (uint32_t r = 0; r < kRows; ++r)
    for (uint32_t c = 0; c < kCols; ++c) {
      const uint32_t a = r * n + c, b = a + 1, d = a + n, e = d + 1;
      for (uint32_t i : {a, d, b, b, d, e}) mesh->indices.push_back(i);
    }
  return mesh;
}

struct ThinItem {
  const char* name;
  Vector3 size;
  float mass;
  Vector3 at;  // where it is let go, its underside ~1 m above the ground unless noted
  float yaw;   // degrees
};

struct ThinBodyOnMesh : PhysicsTest, ::testing::WithParamInterface<ThinItem> {};

TEST_P(ThinBodyOnMesh, DroppedThinBoxRestsOnTheSurfaceInsteadOfSinking) {
  const ThinItem& p = GetParam();
  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(Layer::Ground);
  ground->AddComponent<MeshCollider>()->mesh = GroundGrid();
  GameObject* g = GameObject::Create(p.name);
  g->SetLayer(Layer::Item);
  g->transform()->SetPosition(p.at);
  g->transform()->SetRotation(Quaternion(glm::radians(Vector3(0, p.yaw, 0))));
  g->AddComponent<BoxCollider>()->size = p.size;
  auto* body = g->AddComponent<RigidBody>();
  body->mass = p.mass;
  body->angularDrag = 0.5f;
  const float rest = p.size.y * 0.5f;
  float lowest = 1e9f;
  for (int i = 0; i < 500; ++i) {  // 10 s
    Steps(1);
    lowest = std::min(lowest, g->transform()->position().y);
  }
  const Vector3 at = g->transform()->position();
  // Lying flat on its widest face, its centre half its height above the ground.
  EXPECT_NEAR(at.y, rest, 0.01f) << p.name;
  EXPECT_GT(lowest, 0.0f) << p.name << " dipped through the ground";
  EXPECT_NEAR(glm::dot(g->transform()->up(), Vector3(0, 1, 0)), 1.0f, 1e-3f) << p.name;
  EXPECT_LT(glm::length(Vector2(at.x - p.at.x, at.z - p.at.z)), 0.2f) << p.name;
  // And it stays there.
  Steps(250);
  EXPECT_NEAR(g->transform()->position().y, rest, 0.01f) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Items, ThinBodyOnMesh,
    ::testing::Values(ThinItem{"GoldBar", {0.28f, 0.12f, 0.14f}, 3.0f, {5.0f, 1.06f, -5.6f}, 20.0f},
                      // Set down just above the ground: it sank even without falling.
                      ThinItem{"CashBundle", {0.18f, 0.1f, 0.1f}, 0.8f, {5.0f, 0.08f, -4.2f}, 0.0f},
                      // On a shared edge of two triangles and on a grid corner.
                      ThinItem{"GoldBarOnEdge", {0.28f, 0.12f, 0.14f}, 3.0f, {2.0f, 1.06f, 6.25f}, 45.0f},
                      ThinItem{"CashOnCorner", {0.18f, 0.1f, 0.1f}, 0.8f, {4.0f, 1.05f, 12.5f}, 10.0f},
                      // Thicker or wider items that already rested, to keep them so.
                      ThinItem{"Crate", {0.6f, 0.6f, 0.6f}, 8.0f, {5.0f, 1.3f, -5.6f}, 0.0f},
                      ThinItem{"MetalSheet", {0.9f, 0.03f, 0.6f}, 6.0f, {-3.0f, 1.015f, 20.0f}, 30.0f}),
    [](const ::testing::TestParamInfo<ThinItem>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace physics_test
