// "Arena" (`--scene Arena`): a fenced yard with a building whose flat roof can be reached,
// the player at one end and one enemy of every kind across the yard, under a clear sky.
// Enemies hunt by the night's rules here (their full chase distance) so they can be
// watched and tested in daylight.
#include "content/Content.h"
#include "content/audio/AudioContent.h"
#include "content/config/Configs.h"
#include "content/player/VitalsHud.h"
#include "content/scenes/Scenes.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/Shapes.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/player/Player.h"
#include "game/world/Spline.h"
#include "game/world/WorldTime.h"

namespace content {
using engine::GameObject;
using engine::Quaternion;

namespace {
// The roof link's ends in the building's frame: the ground outside the east wall, and the
// roof (its top is 4.3 m up).
const Vector3 kRoofLinkStart(8.0f, 0.0f, 0.0f);
const Vector3 kRoofLinkEnd(4.8f, 4.3f, 0.0f);

// A solid block on the navigation mesh: its mesh and a box collider of the same size,
// standing on y = 0 at `at`.
GameObject* Block(const char* name, const Vector3& size, const Vector3& at, const Color& color, engine::Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->SetLayer(game::Layer::Ground);
  g->transform()->SetLocalPosition(at + Vector3(0.0f, size.y * 0.5f, 0.0f));
  g->AddComponent<engine::MeshRenderer>(MeshBuilder::Box(size, color), SharedLit());
  g->AddComponent<engine::BoxCollider>()->size = size;
  // On each block itself: a source reads the colliders that are live when it wakes, and a
  // parent wakes before its children while a scene is built.
  g->AddComponent<engine::NavMeshSource>();
  return g;
}

void Sky() {
  using engine::RenderSettings;
  auto sky = engine::Material::Create("Sky");
  sky->SetColor("_FogColor", Color(0.80f, 0.85f, 0.86f, 1.0f));
  sky->SetColor("_DayTopColor", Color(0.36f, 0.56f, 0.82f, 1.0f));
  sky->SetColor("_NightColor", Color(0.03f, 0.04f, 0.10f, 1.0f));
  sky->SetFloat("_FogPower", 3.0f);
  sky->SetFloat("_DayBlendFactor", 0.0f);
  RenderSettings::skybox = sky;
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.80f, 0.85f, 0.86f, 1.0f);
  RenderSettings::fogDensity = 0.004f;
  RenderSettings::ambientLight = Color(0.5f, 0.52f, 0.56f, 1.0f);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({48.0f, -30.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.1f;
  RenderSettings::sun = light;
}

}  // namespace

void BuildArena(bool withEnemies) {
  // The yard: 120 x 120 m of packed earth inside a low fence.
  GameObject* ground = GameObject::Create("Ground");
  ground->SetLayer(game::Layer::Ground);
  auto* groundBox = ground->AddComponent<engine::BoxCollider>();
  groundBox->size = {120.0f, 1.0f, 120.0f};
  groundBox->center = {0.0f, -0.5f, 0.0f};
  auto earth = engine::Material::Create("Lit");
  earth->SetMainTexture(engine::TextureBuilder::Noise(64, Rgb(120, 104, 78), Rgb(150, 132, 100), 12));
  earth->mainTextureScale = {30.0f, 30.0f};
  ground->AddComponent<engine::MeshRenderer>(MeshBuilder::Plane({120.0f, 120.0f}, Color(1.0f), {1.0f, 1.0f}), earth);
  ground->AddComponent<engine::NavMeshSource>();
  const Color fence = Rgb(120, 86, 56);
  Block("Fence N", {120.0f, 1.2f, 0.2f}, {0.0f, 0.0f, 60.0f}, fence);
  Block("Fence S", {120.0f, 1.2f, 0.2f}, {0.0f, 0.0f, -60.0f}, fence);
  Block("Fence E", {0.2f, 1.2f, 120.0f}, {60.0f, 0.0f, 0.0f}, fence);
  Block("Fence W", {0.2f, 1.2f, 120.0f}, {-60.0f, 0.0f, 0.0f}, fence);

  // The building: a brick store with a flat roof 4 m up, a doorway on its south side and
  // a lean-to crate stack at its west end; the roof's edge is where the off-mesh link goes.
  GameObject* store = GameObject::Create("Building");
  store->transform()->SetPosition({0.0f, 0.0f, 34.0f});
  const Color brick = Rgb(150, 82, 60), roof = Rgb(70, 66, 64);
  engine::Transform* s = store->transform();
  Block("Wall N", {12.0f, 4.0f, 0.3f}, {0.0f, 0.0f, 4.0f}, brick, s);
  Block("Wall E", {0.3f, 4.0f, 8.0f}, {6.0f, 0.0f, 0.0f}, brick, s);
  Block("Wall W", {0.3f, 4.0f, 8.0f}, {-6.0f, 0.0f, 0.0f}, brick, s);
  Block("Wall S L", {5.0f, 4.0f, 0.3f}, {-3.5f, 0.0f, -4.0f}, brick, s);
  Block("Wall S R", {5.0f, 4.0f, 0.3f}, {3.5f, 0.0f, -4.0f}, brick, s);
  Block("Lintel", {2.0f, 1.2f, 0.3f}, {0.0f, 2.8f, -4.0f}, brick, s);
  Block("Roof", {12.6f, 0.3f, 8.6f}, {0.0f, 4.0f, 0.0f}, roof, s);
  Block("Crates Low", {2.0f, 1.3f, 2.0f}, {-7.5f, 0.0f, -2.5f}, Rgb(150, 104, 58), s);
  Block("Crates High", {2.0f, 2.6f, 2.0f}, {-7.5f, 0.0f, 0.5f}, Rgb(136, 94, 52), s);

  // The way up: an off-mesh link from the ground by the east wall onto the roof, with the
  // arc an enemy leaps along.
  GameObject* link = GameObject::Create("Roof Link", s);
  link->transform()->SetLocalPosition(kRoofLinkStart);
  auto* offMesh = link->AddComponent<engine::OffMeshLink>();
  offMesh->startPoint = Vector3(0.0f);
  offMesh->endPoint = kRoofLinkEnd - kRoofLinkStart;
  offMesh->bidirectional = true;
  auto* spline = GameObject::Create("Spline", link->transform())->AddComponent<game::Spline>();
  auto point = [&](const char* name, const Vector3& local) {
    GameObject* g = GameObject::Create(name, spline->transform());
    g->transform()->SetLocalPosition(local);
    return engine::Ref<GameObject>(g);
  };
  spline->_start = point("Start", Vector3(0.0f));
  spline->_middle = point("Middle", Vector3(-0.8f, 7.5f, 0.0f));
  spline->_end = point("End", kRoofLinkEnd - kRoofLinkStart);
  if (!withEnemies) return;

  // One of every kind in a wide arc 12 to 16 m ahead of the player.
  const auto& names = EnemyTemplateNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const float x = -16.5f + 3.0f * static_cast<float>(i);
    const float z = 12.0f + 0.03f * x * x;
    engine::Instantiate(engine::Templates::Find(names[i]), Vector3(x, 0.0f, z), Quaternion(1, 0, 0, 0));  // facing the player
  }
}

void RegisterArenaScene(const Configs& configs) {
  engine::SceneManager::RegisterScene(kArenaScene, [&configs] {
    game::ApplyPhysicsRules();
    if (!game::AudioManager::Instance) CreateAudioManager(configs.audio);
    game::WorldTime::isNight = true;
    Sky();
    GameObject* player = SpawnPlayer(Vector3(0.0f, 0.05f, 0.0f), 0.0f, configs.controller, configs.entity);
    if (auto* p = player->GetComponent<game::Player>()) {
      ConfigurePlayerVitals(*p, configs);
      BuildVitalsHud(*p);
    }
    BuildArena(true);
  });
}

}  // namespace content
