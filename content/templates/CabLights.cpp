#include "content/templates/CabLights.h"

#include <algorithm>
#include <cmath>

#include "content/templates/Shapes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "game/world/WorldTime.h"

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

MeshPtr HeadlampHousing() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.44f, 0.4f, 0.36f}, Rgb(30, 30, 34)), {0, 0.2f, 0}),
                                               At(MeshBuilder::Box({0.5f, 0.06f, 0.42f}, Rgb(30, 30, 34)), {0, 0.43f, 0})});
  return m;
}
MeshPtr HeadlampLens() {
  static const MeshPtr m = MeshBuilder::Cylinder(0.14f, 0.04f, 10, Rgb(255, 244, 210));
  return m;
}

}  // namespace

void BuildHeadlamp(GameObject& root) {
  Transform* loco = root.transform()->Find("Locomotive");
  if (!loco) {
    engine::Log::Error("Train template: the headlamp needs a \"Locomotive\" child");
    return;
  }
  // Locomotive-local: the smokebox's front at z 6.5, its top at y 3.6, the rails' top at 0.62.
  GameObject* lamp = GameObject::Create("Headlamp", loco);
  lamp->transform()->SetLocalPosition({0.0f, 3.55f, 6.2f});
  lamp->AddComponent<engine::MeshRenderer>(HeadlampHousing(), SharedLit());
  GameObject* lens = GameObject::Create("Lens", lamp->transform());
  lens->transform()->SetLocalPosition({0.0f, 0.2f, 0.19f});
  lens->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  lens->AddComponent<engine::MeshRenderer>(HeadlampLens(), Glow());
  // The beam's pool on the line ahead: a point light low over the track, far enough ahead
  // that the rails and sleepers from the buffer beam to some 20 m out are in its light.
  GameObject* pool = PointLight(loco, "Headlamp Beam", {0.0f, 1.6f, 14.0f}, Color(1.0f, 0.93f, 0.76f, 1.0f), 15.0f, 2.4f);
  pool->transform()->SetParent(lamp->transform(), true);
}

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
  // Its own copy of the glow, so the glass can dim by day without dimming the firebox.
  auto glassMat = engine::Material::Create("Unlit");
  glassMat->name = "Lantern Glass";
  glassMat->SetColor(Color(1.0f));
  glass->AddComponent<engine::MeshRenderer>(LanternGlass(), glassMat);
  const CabLamp::Look& d = CabLamp::kDayLamp;
  GameObject* light = PointLight(lantern->transform(), "Light", {0, 0, 0}, d.colour, d.range, d.intensity);

  GameObject* grate = GameObject::Create("Firebox Glow", cab);
  grate->transform()->SetLocalPosition({0.0f, 0.62f, 0.84f});
  grate->AddComponent<engine::MeshRenderer>(Embers(), Glow());
  const CabLamp::Look& f = CabLamp::kDayFire;
  GameObject* fire = PointLight(grate->transform(), "Light", {0.0f, 0.0f, -0.45f}, f.colour, f.range, f.intensity);

  auto* follow = cab->gameObject()->AddComponent<CabLamp>();
  follow->lamp = light->GetComponent<engine::Light>();
  follow->fire = fire->GetComponent<engine::Light>();
  follow->glass = glassMat;
}

float CabLamp::Night() {
  if (const game::WorldTime* w = game::WorldTime::instance) return std::clamp(w->currentDayBlendFactor, 0.0f, 1.0f);
  return game::WorldTime::isNight ? 1.0f : 0.0f;
}

void CabLamp::LateUpdate() {
  const float n = Night();
  auto apply = [n](engine::Light* l, const Look& day, const Look& night, float flicker) {
    if (!l) return;
    l->color = glm::mix(day.colour, night.colour, n);
    l->intensity = glm::mix(day.intensity, night.intensity, n) * flicker;
    l->range = glm::mix(day.range, night.range, n);
  };
  apply(lamp.Get(), kDayLamp, kNightLamp, 1.0f);
  // The fire breathes: a few slow sines that never line up, deeper at night.
  const float t = engine::Time::time();
  const float breath = 0.5f * std::sin(t * 7.3f) + 0.3f * std::sin(t * 13.1f + 1.7f) + 0.2f * std::sin(t * 3.1f + 0.4f);
  apply(fire.Get(), kDayFire, kNightFire, 1.0f + (0.06f + 0.16f * n) * breath);
  if (glass) glass->SetColor(Color(glm::mix(Vector3(0.55f, 0.52f, 0.46f), Vector3(1.0f), n), 1.0f));
}

}  // namespace content
