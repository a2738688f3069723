#include <algorithm>
#include <iterator>
#include <vector>

#include "content/config/LobbyConfigs.h"
#include "content/config/Configs.h"
#include "content/scenes/LobbyHud.h"
#include "content/scenes/PauseHud.h"
#include "content/scenes/Scenes.h"
#include "content/ui/ScreenAdaptation.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameLayers.h"
#include "game/flow/ClassSelectionLobby.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/PauseWindow.h"
#include "game/flow/SelectingClassLobbyTrigger.h"

namespace content {
using engine::GameObject;
using engine::Vector3;

namespace {
// The town sits on a low bank, 1 unit above the open country and the track; its top is at
// kTop. The square runs from -kHalf to kHalf on x and z; the station platform is its
// southern strip, along the track.
constexpr float kTop = 0.2f;
constexpr float kHalf = 22.0f;
constexpr float kCountry = -0.8f;

// Where things stand (world units; +z is north).
const Vector3 kPlayerStart(0.0f, kTop, -17.0f);   // on the platform, facing north
const Vector3 kNoticeboard(-6.5f, kTop, -3.0f);   // the board faces east, onto the street
const Vector3 kStartArea(0.0f, 0.0f, 12.0f);      // the yellow pad under the banner
const Vector3 kLamps[] = {{-7, kTop, -10}, {7, kTop, -10}, {-7, kTop, 5}, {7, kTop, 5}};

// Dusk: a warm low sun, amber haze, and the lamps already lit.
void BuildDusk() {
  using engine::RenderSettings;
  const engine::Color haze(0.88f, 0.70f, 0.52f, 1.0f);
  auto sky = engine::Material::Create("Sky");
  sky->SetColor("_FogColor", haze);
  sky->SetColor("_DayTopColor", engine::Color(0.38f, 0.44f, 0.66f, 1.0f));
  sky->SetColor("_NightColor", engine::Color(0.03f, 0.04f, 0.10f, 1.0f));
  sky->SetFloat("_FogPower", 2.5f);
  sky->SetFloat("_DayBlendFactor", 0.0f);
  RenderSettings::skybox = sky;
  RenderSettings::fog = true;
  RenderSettings::fogColor = haze;
  RenderSettings::fogDensity = 0.006f;
  RenderSettings::ambientLight = engine::Color(0.42f, 0.38f, 0.40f, 1.0f);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({24.0f, -50.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->color = engine::Color(1.0f, 0.80f, 0.58f, 1.0f);
  light->intensity = 1.0f;
  RenderSettings::sun = light;
}

// A four-sided cone turned square to the walls, overhanging them a little.
MeshBuilder::Part Roof(float width, float height, const Vector3& at, const Color& c) {
  return At(MeshBuilder::Cone(width * 0.75f, height, 4, c), at, {0, 45, 0});
}

// The ground: open country, the bank the town stands on, the platform and the track.
MeshPtr TownMesh() {
  std::vector<MeshBuilder::Part> p;
  p.push_back(At(MeshBuilder::Plane({1600, 1600}, Rgb(150, 126, 84)), {0, kCountry, 0}));
  p.push_back(At(MeshBuilder::Box({2 * kHalf, 1.0f, 2 * kHalf}, Rgb(176, 146, 104)), {0, kTop - 0.5f, 0}));
  // Wheel ruts along the street.
  for (float x : {-1.4f, 1.4f})
    p.push_back(At(MeshBuilder::Box({0.5f, 0.02f, 30}, Rgb(150, 120, 84)), {x, kTop + 0.01f, 0}));
  // The platform: planks with a painted edge, and its timber front over the track.
  p.push_back(At(MeshBuilder::Box({2 * kHalf, 0.06f, 8}, Rgb(122, 92, 64)), {0, kTop + 0.03f, -18}));
  for (int i = 0; i < 22; ++i)
    p.push_back(At(MeshBuilder::Box({0.08f, 0.07f, 8}, Rgb(96, 70, 48)), {-kHalf + 1 + i * 2.0f, kTop + 0.035f, -18}));
  p.push_back(At(MeshBuilder::Box({2 * kHalf, 0.08f, 0.4f}, Rgb(236, 200, 70)), {0, kTop + 0.05f, -21.6f}));
  p.push_back(At(MeshBuilder::Box({2 * kHalf, 1.0f, 0.3f}, Rgb(92, 70, 50)), {0, kTop - 0.5f, -kHalf - 0.1f}));
  // The track, running east-west past the platform.
  for (float z : {-25.7f, -24.3f})
    p.push_back(At(MeshBuilder::Box({300, 0.16f, 0.12f}, Rgb(70, 66, 64)), {0, kCountry + 0.26f, z}));
  for (int i = -75; i <= 75; ++i)
    p.push_back(At(MeshBuilder::Box({0.5f, 0.12f, 2.6f}, Rgb(88, 64, 44)), {i * 2.0f, kCountry + 0.1f, -25}));
  // Mesas far off, red in the haze.
  const Vector3 mesas[] = {{-260, 0, 320}, {180, 0, 420}, {420, 0, 120}, {-420, 0, -60}, {60, 0, -380}};
  for (size_t i = 0; i < std::size(mesas); ++i) {
    const float h = 40.0f + 14.0f * static_cast<float>(i % 3);
    p.push_back(At(MeshBuilder::Cylinder(50.0f + 12.0f * static_cast<float>(i), h, 7, Rgb(168, 92, 62)),
                   mesas[i] + Vector3(0, kCountry + h * 0.5f, 0)));
  }
  return MeshBuilder::Merge(p);
}

// The start area: a yellow-bordered pad with a banner on two posts.
MeshPtr StartPadMesh() {
  std::vector<MeshBuilder::Part> p;
  p.push_back(At(MeshBuilder::Box({8, 0.06f, 8}, Rgb(210, 190, 120)), {0, kTop + 0.03f, 0}));
  for (float s : {-1.0f, 1.0f}) {
    p.push_back(At(MeshBuilder::Box({8.4f, 0.08f, 0.3f}, Rgb(236, 196, 40)), {0, kTop + 0.06f, s * 4.1f}));
    p.push_back(At(MeshBuilder::Box({0.3f, 0.08f, 8.4f}, Rgb(236, 196, 40)), {s * 4.1f, kTop + 0.06f, 0}));
    p.push_back(At(MeshBuilder::Cylinder(0.12f, 4.0f, 6, Rgb(80, 60, 44)), {s * 3.0f, kTop + 2.0f, 4.0f}));
  }
  p.push_back(At(MeshBuilder::Box({6.2f, 1.0f, 0.1f}, Rgb(170, 40, 36)), {0, kTop + 3.4f, 4.0f}));
  return MeshBuilder::Merge(p);
}

// A board on two posts with notices pinned to it, facing +x.
MeshPtr NoticeboardMesh() {
  std::vector<MeshBuilder::Part> p;
  for (float z : {-1.4f, 1.4f}) p.push_back(At(MeshBuilder::Box({0.16f, 2.6f, 0.16f}, Rgb(84, 60, 40)), {0, 1.3f, z}));
  p.push_back(At(MeshBuilder::Box({0.12f, 1.5f, 3.2f}, Rgb(120, 88, 58)), {0, 1.6f, 0}));
  p.push_back(At(MeshBuilder::Box({0.5f, 0.12f, 3.6f}, Rgb(84, 60, 40)), {0, 2.45f, 0}));
  const Vector3 notes[] = {{0.07f, 1.85f, -0.9f}, {0.07f, 1.45f, -0.2f}, {0.07f, 1.8f, 0.6f}, {0.07f, 1.35f, 1.1f}};
  for (const Vector3& n : notes) p.push_back(At(MeshBuilder::Box({0.02f, 0.5f, 0.4f}, Rgb(236, 226, 200)), n));
  return MeshBuilder::Merge(p);
}

// A lamp post with a lantern.
MeshPtr LampMesh() {
  std::vector<MeshBuilder::Part> p;
  p.push_back(At(MeshBuilder::Cylinder(0.09f, 3.6f, 6, Rgb(46, 44, 46)), {0, 1.8f, 0}));
  p.push_back(At(MeshBuilder::Box({0.36f, 0.5f, 0.36f}, Rgb(255, 214, 130)), {0, 3.75f, 0}));
  p.push_back(At(MeshBuilder::Cone(0.34f, 0.3f, 4, Rgb(46, 44, 46)), {0, 4.15f, 0}, {0, 45, 0}));
  return MeshBuilder::Merge(p);
}

// A timber building with a pitched roof, or a square false front in the frontier way.
struct Building {
  const char* name;
  Vector3 at;      // centre of the footprint, on the ground
  Vector3 size;    // walls
  Color wall, roof;
  bool falseFront;  // the front faces the street (+x for the west row, -x for the east row)
  const char* sign;
};

MeshPtr BuildingMesh(const Building& b) {
  std::vector<MeshBuilder::Part> p;
  const Vector3 s = b.size;
  p.push_back(At(MeshBuilder::Box(s, b.wall), {0, s.y * 0.5f, 0}));
  p.push_back(Roof(std::max(s.x, s.z), 2.2f, {0, s.y + 1.1f, 0}, b.roof));
  const float front = b.at.x < 0 ? 1.0f : -1.0f;  // towards the street
  const float fx = front * (s.x * 0.5f + 0.05f);
  if (b.falseFront)
    p.push_back(At(MeshBuilder::Box({0.2f, s.y + 2.6f, s.z + 0.4f}, Color(b.wall.r * 0.92f, b.wall.g * 0.92f, b.wall.b * 0.92f, 1.0f)), {fx, (s.y + 2.6f) * 0.5f, 0}));
  // A door, two windows and a porch roof on the street side.
  p.push_back(At(MeshBuilder::Box({0.12f, 2.2f, 1.3f}, Rgb(70, 48, 32)), {fx + front * 0.05f, 1.1f, 0}));
  for (float z : {-s.z * 0.3f, s.z * 0.3f})
    p.push_back(At(MeshBuilder::Box({0.12f, 1.1f, 1.2f}, Rgb(250, 200, 120)), {fx + front * 0.05f, 2.0f, z}));
  p.push_back(At(MeshBuilder::Box({1.8f, 0.14f, s.z}, b.roof), {fx + front * 0.9f, 3.0f, 0}));
  return MeshBuilder::Merge(p);
}

GameObject* Solid(const char* name, MeshPtr mesh, const Vector3& at, const Vector3& size) {
  GameObject* g = Visual(nullptr, name, std::move(mesh));
  g->transform()->SetPosition(at);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->center = {0, size.y * 0.5f, 0};
  box->size = size;
  return g;
}

void Sign(GameObject* on, const char* text, const Vector3& offset, const Color& colour) {
  auto* label = on->AddComponent<engine::ui::WorldLabel>();
  label->text = text;
  label->worldOffset = offset;
  label->fontSize = 34.0f;
  label->color = colour;
  label->maxDistance = 60.0f;
}

void BuildTown() {
  GameObject* ground = Visual(nullptr, "Town", TownMesh());
  ground->SetLayer(game::Layer::Ground);
  auto* floor = ground->AddComponent<engine::BoxCollider>();
  floor->center = {0, kTop - 0.5f, 0};
  floor->size = {2 * kHalf, 1.0f, 2 * kHalf};
  // The bank's edges: nobody walks off into the country or onto the track.
  GameObject* edges = GameObject::Create("Town Edges");
  for (int side = 0; side < 4; ++side) {
    auto* wall = edges->AddComponent<engine::BoxCollider>();
    const float o = kHalf + 0.25f;
    wall->center = side < 2 ? Vector3(side == 0 ? -o : o, kTop + 2, 0) : Vector3(0, kTop + 2, side == 2 ? -o : o);
    wall->size = side < 2 ? Vector3(0.5f, 4, 2 * kHalf) : Vector3(2 * kHalf, 4, 0.5f);
  }

  const Building buildings[] = {
      {"Station House", {-12, kTop, -17.5f}, {9, 4.2f, 5}, Rgb(150, 96, 66), Rgb(74, 62, 58), false, "STATION"},
      {"General Store", {-17, kTop, 4}, {7, 4.6f, 9}, Rgb(178, 150, 112), Rgb(98, 70, 52), true, "GENERAL STORE"},
      {"Saloon", {17, kTop, 3}, {7, 5.4f, 11}, Rgb(150, 70, 52), Rgb(84, 58, 44), true, "SALOON"},
      {"Assay Office", {15, kTop, 16}, {6, 4.0f, 6}, Rgb(120, 126, 120), Rgb(70, 62, 60), false, "ASSAY OFFICE"},
  };
  for (const Building& b : buildings) {
    GameObject* g = Solid(b.name, BuildingMesh(b), b.at, b.size);
    Sign(g, b.sign, {b.at.x < 0 ? b.size.x * 0.5f + 0.3f : -b.size.x * 0.5f - 0.3f, b.size.y + 0.6f, 0},
         Color(0.98f, 0.90f, 0.72f, 1.0f));
  }

  // A water tower for the engines, by the track.
  std::vector<MeshBuilder::Part> tower;
  for (float x : {-1.3f, 1.3f})
    for (float z : {-1.3f, 1.3f}) tower.push_back(At(MeshBuilder::Box({0.25f, 5.0f, 0.25f}, Rgb(84, 60, 40)), {x, 2.5f, z}));
  tower.push_back(At(MeshBuilder::Cylinder(2.0f, 3.0f, 10, Rgb(128, 92, 60)), {0, 6.5f, 0}));
  tower.push_back(At(MeshBuilder::Cone(2.3f, 1.2f, 10, Rgb(74, 62, 58)), {0, 8.6f, 0}));
  Solid("Water Tower", MeshBuilder::Merge(tower), {15, kTop, -16}, {3, 8, 3});

  for (const Vector3& at : kLamps) {
    GameObject* lamp = Solid("Lamp", LampMesh(), at, {0.3f, 3.8f, 0.3f});
    GameObject* glow = GameObject::Create("Lamp Light", lamp->transform());
    glow->transform()->SetLocalPosition({0, 3.7f, 0});
    auto* light = glow->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = engine::Color(1.0f, 0.72f, 0.40f, 1.0f);
    light->intensity = 1.8f;
    light->range = 11.0f;
  }
}
}  // namespace

void RegisterLobbyScene(const Configs& configs) {
  RegisterClassButtonTemplate();
  engine::SceneManager::RegisterScene("MetaScene", [&configs] {
    const LobbyConfig& lobbyConfig = configs.lobby;
    game::ControllerConfig controllerConfig = configs.controller;
    if (touchModeForced()) controllerConfig.isPC = false;
    AddScreenManager();

    BuildDusk();
    BuildTown();

    // The class window opens at the noticeboard: its volume covers the street in front of it.
    GameObject* board = Solid("Noticeboard", NoticeboardMesh(), kNoticeboard, {0.5f, 2.6f, 3.6f});
    Sign(board, "CLASSES", {0, 3.1f, 0}, Color(1.0f, 0.86f, 0.40f, 1.0f));
    GameObject* classArea = GameObject::Create("Class Trigger");
    classArea->transform()->SetPosition(kNoticeboard + Vector3(2.0f, 0, 0));
    auto* classVolume = classArea->AddComponent<engine::BoxCollider>();
    classVolume->isTrigger = true;
    classVolume->center = {0, 1.5f, 0};
    classVolume->size = {3.0f, 3.0f, 4.0f};
    auto* classTrigger = classArea->AddComponent<game::SelectingClassLobbyTrigger>();

    GameObject* start = Visual(nullptr, "Start Area", StartPadMesh());
    start->transform()->SetPosition(kStartArea);
    Sign(start, "START", {0, kTop + 4.4f, 4.0f}, Color(1.0f, 0.92f, 0.70f, 1.0f));
    auto* startVolume = start->AddComponent<engine::BoxCollider>();
    startVolume->isTrigger = true;
    startVolume->center = {0, 1.5f, 0};
    startVolume->size = {8, 3, 8};
    auto* timer = start->AddComponent<game::LevelTimer>();
    timer->_countdownDuration = lobbyConfig.countdown.countdownDuration;
    timer->_popAnimationDuration = lobbyConfig.countdown.popAnimationDuration;
    timer->_scaleMultiplier = lobbyConfig.countdown.scaleMultiplier;
    timer->_delayAfterEndTimer = lobbyConfig.countdown.delayAfterEndTimer;

    SpawnPlayer(kPlayerStart, 0.0f, controllerConfig, configs.entity);
    game::ClassSelectionLobby* lobby = BuildLobbyHud(lobbyConfig, *timer);
    classTrigger->_classSelectionLobby = lobby;
    // Escape leads to the desktop from here too, but not over the class window.
    BuildPauseHud(controllerConfig.isPC, false)->blockingWindow = lobby->_container;
  });
}

}  // namespace content
