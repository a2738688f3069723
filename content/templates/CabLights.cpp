#include "content/templates/CabLights.h"

#include "content/templates/Shapes.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"

namespace content {
using engine::GameObject;
using engine::Transform;

namespace {

// Glass and embers shine by themselves: unlit, and bright in their vertex colours.
const engine::MaterialPtr& Glow() {
  static const engine::MaterialPtr m = [] {
    auto mat = engine::Material::Create("Unlit");
    mat->name = "Glow";
    mat->SetColor(Color(1.0f));
    return mat;
  }();
  return m;
}

GameObject* PointLight(Transform* parent, const char* name, const Vector3& at, const Color& c, float range, float intensity) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(at);
  auto* light = g->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = c;
  light->range = range;
  light->intensity = intensity;
  return g;
}

MeshPtr LanternFrame() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.012f, 0.28f, 4, Rgb(40, 40, 44)), {0, 0.3f, 0}),
                                               At(MeshBuilder::Cone(0.11f, 0.09f, 8, Rgb(40, 40, 44)), {0, 0.13f, 0}),
                                               At(MeshBuilder::Cylinder(0.1f, 0.03f, 8, Rgb(40, 40, 44)), {0, -0.12f, 0})});
  return m;
}
MeshPtr LanternGlass() {
  static const MeshPtr m = MeshBuilder::Cylinder(0.075f, 0.2f, 8, Rgb(255, 214, 130));
  return m;
}
MeshPtr Embers() {
  // The firebox door's open grate: a row of glowing slots.
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> p;
    for (int i = 0; i < 4; ++i)
      p.push_back(At(MeshBuilder::Box({0.11f, 0.2f, 0.02f}, Rgb(255, 120, 36)), {-0.21f + 0.14f * float(i), 0, 0}));
    return MeshBuilder::Merge(p);
  }();
  return m;
}

}  // namespace

void BuildCabLights(GameObject& root) {
  Transform* cab = root.transform()->Find("Locomotive/Cab");
  if (!cab) {
    engine::Log::Error("Train template: the cab lights need a \"Locomotive/Cab\" child");
    return;
  }
  // Cab-local: the floor at y 0, the open back at z -1.5, the firebox door at z 0.85.
  GameObject* lantern = GameObject::Create("Cab Lamp", cab);
  lantern->transform()->SetLocalPosition({0.95f, 2.2f, -1.3f});
  lantern->AddComponent<engine::MeshRenderer>(LanternFrame(), SharedLit());
  GameObject* glass = GameObject::Create("Glass", lantern->transform());
  glass->AddComponent<engine::MeshRenderer>(LanternGlass(), Glow());
  PointLight(lantern->transform(), "Light", {0, 0, 0}, Color(1.0f, 0.82f, 0.55f, 1.0f), 9.0f, 1.8f);

  GameObject* grate = GameObject::Create("Firebox Glow", cab);
  grate->transform()->SetLocalPosition({0.0f, 0.62f, 0.84f});
  grate->AddComponent<engine::MeshRenderer>(Embers(), Glow());
  PointLight(grate->transform(), "Light", {0.0f, 0.0f, -0.45f}, Color(1.0f, 0.5f, 0.2f, 1.0f), 4.5f, 1.6f);
}

}  // namespace content
