#include "content/world/DayNightContent.h"

#include <string>
#include <vector>

#include "content/world/SkyLight.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureBuilder.h"
#include "game/world/WorldTime.h"
#include "game/world/WorldTimeConfig.h"

namespace content {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Vector2;
using engine::Vector3;
using game::WorldTime;

// The authored cycle, from the start-up bundle.
game::WorldTimeConfig& AuthoredConfig() {
  static game::WorldTimeConfig config;
  return config;
}
// [world units] how far the sun and moon hang from the player: inside the camera's far
// plane and beyond everything else in the scene.
constexpr float kSkyDistance = 420.0f;
// [world units] the discs' widths there: the sun 2.7 degrees across, the moon 2.2, so they
// read as discs and stay round enough near the frame's corners.
constexpr float kSunSize = 20.0f, kMoonSize = 16.0f;

// `farSide` puts the disc on the parent's negative z side, so two discs made with opposite values
// face each other across the parent and turn together when it rotates.
GameObject* SkyDisc(const char* name, GameObject* parent, float size, bool farSide, engine::MaterialPtr material) {
  GameObject* g = GameObject::Create(name, parent->transform());
  // An unlit ball far away reads as a disc from wherever the player stands.
  g->transform()->SetLocalPosition(Vector3(0, 0, farSide ? -kSkyDistance : kSkyDistance));
  auto* r = g->AddComponent<MeshRenderer>(MeshBuilder::Sphere(size * 0.5f, 20, 12), std::move(material));
  r->isSky = true;
  return g;
}

// The cycle, its sky details (a sun and, opposite it, a moon), the sky and the main light.
void BuildWorldTime(GameObject& root) {
  auto* wt = root.AddComponent<WorldTime>();
  wt->config = AuthoredConfig();

  wt->skyShader = Material::Create("Sky");
  wt->skyShader->name = "Sky";
  wt->skyShader->renderQueue = -1000;
  wt->skyShader->SetColor("_DayTopColor", Color(0.36f, 0.56f, 0.86f, 1.0f));
  engine::RenderSettings::skybox = wt->skyShader;

  GameObject* sky = GameObject::Create("SkyDetails", root.transform());
  wt->skyDetailsCont = sky;
  auto sun = Material::Create("Moon");
  sun->name = "Sun";
  sun->transparent = true;
  sun->SetColor("_Color", Color(1.0f, 0.93f, 0.70f, 1.0f));
  GameObject* sunDisc = SkyDisc("Sun", sky, kSunSize, false, sun);
  wt->moonShader = Material::Create("Moon");
  wt->moonShader->name = "Moon";
  wt->moonShader->transparent = true;
  // All of the moon's colour is the cycle's "_AddColor": transparent by day.
  wt->moonShader->SetColor("_Color", Color(0.0f));
  SkyDisc("Moon", sky, kMoonSize, true, wt->moonShader);

  GameObject* lightObject = GameObject::Create("Directional Light", root.transform());
  lightObject->transform()->SetLocalEulerAngles(Vector3(40, -60, 0));
  auto* light = lightObject->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  wt->directionalLight = light;
  engine::RenderSettings::sun = light;
  // The light comes from the disc that is up.
  auto* aim = root.AddComponent<SkyLight>();
  aim->sun = sunDisc;
  aim->sky = sky;
  aim->light = light;
}

engine::MaterialPtr Lit(const Color& c) {
  auto m = Material::Create("Lit");
  m->SetColor("_Color", c);
  return m;
}

void Prop(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material, const Vector3& position,
          const Vector3& euler = Vector3(0.0f)) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(position);
  g->transform()->SetLocalEulerAngles(euler);
  g->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// A patch of ground with a few shapes under the sky, seen from where a player would stand.
void BuildDayNightScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(Vector3(0, 1.7f, -6));
  cam->transform()->SetLocalEulerAngles(Vector3(-12, 0, 0));
  cam->AddComponent<engine::Camera>();

  auto ground = Lit(Color(1.0f));
  ground->SetMainTexture(engine::TextureBuilder::Grass(128));
  Prop("Ground", MeshBuilder::Plane(Vector2(600, 600), Color(0.55f, 0.62f, 0.38f, 1.0f), Vector2(60)), ground,
       Vector3(0));
  auto stone = Lit(Color(0.62f, 0.60f, 0.56f, 1.0f));
  auto wood = Lit(Color(0.55f, 0.36f, 0.20f, 1.0f));
  auto leaves = Lit(Color(0.25f, 0.48f, 0.22f, 1.0f));
  auto paint = Lit(Color(0.80f, 0.78f, 0.72f, 1.0f));
  Prop("Rail Left", MeshBuilder::Box(Vector3(0.12f, 0.15f, 300)), stone, Vector3(-0.75f, 0.08f, 140));
  Prop("Rail Right", MeshBuilder::Box(Vector3(0.12f, 0.15f, 300)), stone, Vector3(0.75f, 0.08f, 140));
  for (int i = 0; i < 40; ++i)
    Prop("Sleeper", MeshBuilder::Box(Vector3(2.4f, 0.1f, 0.3f)), wood, Vector3(0, 0.04f, -4.0f + 1.2f * i));
  Prop("Shed", MeshBuilder::Box(Vector3(4, 3, 5)), paint, Vector3(-6, 1.5f, 12), Vector3(0, 20, 0));
  Prop("Shed Roof", MeshBuilder::Box(Vector3(4.6f, 0.3f, 5.6f)), wood, Vector3(-6, 3.1f, 12), Vector3(0, 20, 0));
  Prop("Boulder", MeshBuilder::Sphere(1.3f, 7, 5), stone, Vector3(4, 0.9f, 8));
  Prop("Water Tower", MeshBuilder::Cylinder(1.4f, 3.0f, 10), wood, Vector3(6, 4.5f, 20));
  for (float dx : {-1.0f, 1.0f})
    for (float dz : {-1.0f, 1.0f}) Prop("Tower Leg", MeshBuilder::Box(Vector3(0.2f, 3.0f, 0.2f)), wood, Vector3(6 + dx, 1.5f, 20 + dz));
  for (float z : {18.0f, 26.0f, 34.0f}) {
    Prop("Trunk", MeshBuilder::Cylinder(0.25f, 2.0f, 6), wood, Vector3(-12, 1, z));
    Prop("Crown", MeshBuilder::Cone(1.8f, 4.5f, 7), leaves, Vector3(-12, 4.2f, z));
  }
  Instantiate(engine::Templates::Find("WorldTime"));
}

void TimeOfDayCommand(const engine::ScriptArgs& args) {
  if (!WorldTime::instance) {
    engine::Log::Warning("timeofday: no day and night cycle in this scene");
    return;
  }
  for (int i = 0; i <= 4; ++i) {
    const auto t = static_cast<WorldTime::TimeOfDay>(i);
    if (args.Word(0) == WorldTime::NameOf(t)) {
      WorldTime::instance->SetTimeOfDayNow(t);
      return;
    }
  }
  engine::Log::Warning("timeofday: unknown time of day '" + args.Word(0) +
                       "' (Day, DefaultNight, PurplerNight, RedNight or GreenNight)");
}
}  // namespace

void RegisterDayNightContent(const game::WorldTimeConfig& config) {
  AuthoredConfig() = config;
  engine::Templates::Register("WorldTime", BuildWorldTime);
  engine::SceneManager::RegisterScene("DayNight", BuildDayNightScene);
  engine::ScriptedInput::RegisterCommand("timeofday", {engine::ScriptArg::Word()}, TimeOfDayCommand);
  engine::ScriptedInput::RegisterCommand("switchday", {}, [](const engine::ScriptArgs&) {
    if (WorldTime::instance) WorldTime::instance->SwitchDay();
    else engine::Log::Warning("switchday: no day and night cycle in this scene");
  });
}

}  // namespace content
