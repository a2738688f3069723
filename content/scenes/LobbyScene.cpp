#include <vector>

#include "content/scenes/Scenes.h"
#include "content/templates/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "game/core/GameLayers.h"

namespace content {
using engine::GameObject;

namespace {
// A paved square with low walls, benches and lamps; the start area is the marked pad at
// its north side, where the lobby's run start will stand.
MeshPtr PlazaMesh() {
  std::vector<MeshBuilder::Part> p;
  p.push_back(At(MeshBuilder::Plane({1600, 1600}, Rgb(104, 138, 78)), {0, -0.02f, 0}));
  p.push_back(At(MeshBuilder::Box({40, 0.2f, 40}, Rgb(170, 160, 144)), {0, 0.1f, 0}));
  for (int i = -4; i <= 4; ++i)  // a paving pattern
    p.push_back(At(MeshBuilder::Box({40, 0.02f, 0.15f}, Rgb(148, 138, 124)), {0, 0.21f, i * 4.4f}));
  for (float s : {-1.0f, 1.0f}) {
    p.push_back(At(MeshBuilder::Box({0.6f, 1.0f, 40}, Rgb(150, 120, 100)), {s * 20.3f, 0.5f, 0}));
    p.push_back(At(MeshBuilder::Box({40, 1.0f, 0.6f}, Rgb(150, 120, 100)), {0, 0.5f, s * 20.3f}));
    for (float z : {-8.0f, 8.0f}) {
      p.push_back(At(MeshBuilder::Box({0.7f, 0.12f, 2.6f}, Rgb(120, 84, 54)), {s * 16.0f, 0.75f, z}));
      p.push_back(At(MeshBuilder::Cylinder(0.1f, 4.0f, 6, Rgb(46, 46, 50)), {s * 17.5f, 2.2f, z + 3.0f}));
      p.push_back(At(MeshBuilder::Sphere(0.3f, 6, 4, Rgb(255, 226, 150)), {s * 17.5f, 4.3f, z + 3.0f}));
    }
  }
  // The start area: a pad bordered in yellow with a post and banner.
  p.push_back(At(MeshBuilder::Box({8, 0.06f, 8}, Rgb(210, 190, 120)), {0, 0.23f, 12}));
  for (float s : {-1.0f, 1.0f}) {
    p.push_back(At(MeshBuilder::Box({8.4f, 0.08f, 0.3f}, Rgb(236, 196, 40)), {0, 0.26f, 12 + s * 4.1f}));
    p.push_back(At(MeshBuilder::Box({0.3f, 0.08f, 8.4f}, Rgb(236, 196, 40)), {s * 4.1f, 0.26f, 12}));
    p.push_back(At(MeshBuilder::Cylinder(0.12f, 4.0f, 6, Rgb(80, 60, 44)), {s * 3.0f, 2.2f, 16.0f}));
  }
  p.push_back(At(MeshBuilder::Box({6.2f, 1.0f, 0.1f}, Rgb(170, 40, 36)), {0, 3.6f, 16.0f}));
  return MeshBuilder::Merge(p);
}
}  // namespace

void RegisterLobbyScene() {
  engine::SceneManager::RegisterScene("MetaScene", [] {
    GameObject* camera = BuildOutdoors();
    camera->transform()->SetPosition({0, 14, -26});
    camera->transform()->LookAt({0, 0, 6});
    GameObject* plaza = Visual(nullptr, "Plaza", PlazaMesh());
    plaza->SetLayer(game::Layer::Ground);
    auto* floor = plaza->AddComponent<engine::BoxCollider>();
    floor->center = {0, 0.1f, 0};
    floor->size = {40, 0.2f, 40};
    GameObject* start = GameObject::Create("Start Area");
    start->transform()->SetPosition({0, 0, 12});
    auto* area = start->AddComponent<engine::BoxCollider>();
    area->isTrigger = true;
    area->center = {0, 1.5f, 0};
    area->size = {8, 3, 8};
  });
}

}  // namespace content
