#include "content/templates/WeaponTemplates.h"

#include "content/config/Configs.h"
#include "content/templates/Shapes.h"
#include "content/templates/TradeTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "engine/ui/WorldLabel.h"
#include "game/enemies/EnemyRevolver.h"
#include "game/items/AutoTurret.h"
#include "game/items/Axe.h"
#include "game/items/BulletHit.h"
#include "game/items/BulletView.h"
#include "game/items/ItemObject.h"
#include "game/items/Molotov.h"
#include "game/items/MolotovArea.h"
#include "game/items/Pickaxe.h"
#include "game/items/Revolver.h"
#include "game/items/Riffle.h"
#include "game/items/ShopItem.h"
#include "game/items/Shotgun.h"
#include "game/items/Shovel.h"
#include "game/items/WeaponViewModel.h"
#include "game/items/WireEffect.h"
#include "game/player/GrabberConfig.h"

namespace content {
using engine::GameObject;
using game::Item;
using Type = Item::ItemType;

namespace {

const Color kSteel = Rgb(70, 72, 78);
const Color kDarkSteel = Rgb(42, 43, 47);
const Color kBrass = Rgb(176, 140, 64);
const Color kWalnut = Rgb(104, 62, 34);
const Color kAsh = Rgb(150, 112, 70);
const Color kBlade = Rgb(150, 154, 160);

// A cylinder lying along +z (the barrels), centred at `at`.
MeshBuilder::Part Tube(float radius, float length, const Vector3& at, const Color& c, int segments = 8) {
  return At(MeshBuilder::Cylinder(radius, length, segments, c), at, {90, 0, 0});
}

// Guns point along +z from the grip at the origin; melee weapons stand along +y from the
// hand at the origin.
MeshPtr RevolverMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Box({0.035f, 0.11f, 0.05f}, kWalnut), {0, -0.05f, -0.02f}, {-18, 0, 0}),  // grip
      At(MeshBuilder::Box({0.04f, 0.05f, 0.11f}, kSteel), {0, 0.02f, 0.03f}),                  // frame
      Tube(0.028f, 0.05f, {0, 0.025f, 0.05f}, kDarkSteel, 6),                                   // cylinder
      Tube(0.011f, 0.17f, {0, 0.035f, 0.16f}, kSteel),                                          // barrel
      At(MeshBuilder::Box({0.008f, 0.012f, 0.008f}, kSteel), {0, 0.05f, 0.235f}),               // front sight
      At(MeshBuilder::Box({0.008f, 0.03f, 0.03f}, kBrass), {0, -0.015f, 0.0f}),                 // trigger guard
      At(MeshBuilder::Box({0.012f, 0.025f, 0.012f}, kDarkSteel), {0, 0.055f, -0.02f}, {30, 0, 0}),  // hammer
  });
  return m;
}
MeshPtr ShotgunMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Box({0.045f, 0.08f, 0.32f}, kWalnut), {0, -0.04f, -0.2f}, {8, 0, 0}),  // stock
      At(MeshBuilder::Box({0.05f, 0.06f, 0.12f}, kSteel), {0, 0.0f, 0.03f}),                 // action
      Tube(0.017f, 0.6f, {-0.017f, 0.018f, 0.38f}, kDarkSteel),                             // barrels
      Tube(0.017f, 0.6f, {0.017f, 0.018f, 0.38f}, kDarkSteel),
      At(MeshBuilder::Box({0.05f, 0.035f, 0.22f}, kWalnut), {0, -0.02f, 0.22f}),             // fore-end
      At(MeshBuilder::Box({0.008f, 0.03f, 0.03f}, kBrass), {0, -0.045f, 0.02f}),             // trigger guard
  });
  return m;
}
MeshPtr RifleMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Box({0.04f, 0.09f, 0.34f}, kAsh), {0, -0.045f, -0.22f}, {6, 0, 0}),  // stock
      At(MeshBuilder::Box({0.045f, 0.055f, 0.4f}, kAsh), {0, -0.01f, 0.16f}),             // fore-stock
      At(MeshBuilder::Box({0.038f, 0.045f, 0.14f}, kSteel), {0, 0.025f, 0.0f}),           // receiver
      Tube(0.012f, 0.5f, {0, 0.03f, 0.45f}, kDarkSteel),                                  // barrel
      Tube(0.018f, 0.22f, {0, 0.075f, 0.04f}, kDarkSteel),                                // scope
      At(MeshBuilder::Box({0.012f, 0.03f, 0.012f}, kSteel), {0, 0.05f, 0.04f}),           // scope mount
      At(MeshBuilder::Box({0.02f, 0.012f, 0.012f}, kSteel), {0.025f, 0.035f, -0.03f}),    // bolt handle
  });
  return m;
}
const float kPickaxeHeadYaw = -50.0f;  // [degrees] about the handle
MeshPtr ShaftMesh(float length) { return MeshBuilder::Cylinder(0.018f, length, 6, kAsh); }
MeshPtr ShovelMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(ShaftMesh(0.8f), {0, 0.3f, 0}),
      At(MeshBuilder::Box({0.12f, 0.03f, 0.03f}, kWalnut), {0, -0.11f, 0}),           // D-grip
      At(MeshBuilder::Box({0.19f, 0.24f, 0.012f}, kBlade), {0, 0.8f, 0.0f}),           // blade
      At(MeshBuilder::Box({0.05f, 0.07f, 0.03f}, kDarkSteel), {0, 0.66f, 0}),          // socket
  });
  return m;
}
// The head crosses the top of the handle, both arms drooping toward the grip. It is turned
// about the handle so that, held at the right of the view, the pick reaches forward and in
// toward the aim and the head shows its side (straight along the view it would be seen end
// on, a short stub over the handle).
MeshPtr PickaxeMesh() {
  static const MeshPtr m = [] {
    const MeshPtr head = MeshBuilder::Merge({
        At(MeshBuilder::Box({0.05f, 0.06f, 0.05f}, kDarkSteel), {0, 0, 0}),               // eye
        At(MeshBuilder::Box({0.025f, 0.03f, 0.22f}, kBlade), {0, 0.0f, 0.125f}, {12, 0, 0}),   // pick
        At(MeshBuilder::Box({0.025f, 0.03f, 0.2f}, kBlade), {0, 0.0f, -0.115f}, {-12, 0, 0}),  // point
    });
    return MeshBuilder::Merge({At(ShaftMesh(0.75f), {0, 0.3f, 0}), At(head, {0, 0.68f, 0}, {0, kPickaxeHeadYaw, 0})});
  }();
  return m;
}
MeshPtr AxeMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(ShaftMesh(0.7f), {0, 0.28f, 0}),
      At(MeshBuilder::Box({0.03f, 0.06f, 0.06f}, kDarkSteel), {0, 0.6f, -0.02f}),        // poll
      At(MeshBuilder::Box({0.02f, 0.13f, 0.12f}, kBlade), {0, 0.6f, 0.08f}),             // blade
      At(MeshBuilder::Box({0.021f, 0.15f, 0.02f}, Rgb(200, 204, 210)), {0, 0.6f, 0.145f}),  // edge
  });
  return m;
}

MeshPtr MolotovMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Cylinder(0.05f, 0.16f, 8, Rgb(92, 120, 70)), {0, 0.08f, 0}),       // bottle
      At(MeshBuilder::Cone(0.05f, 0.05f, 8, Rgb(92, 120, 70)), {0, 0.185f, 0}),           // shoulder
      At(MeshBuilder::Cylinder(0.016f, 0.06f, 6, Rgb(92, 120, 70)), {0, 0.23f, 0}),       // neck
      At(MeshBuilder::Cylinder(0.046f, 0.09f, 8, Rgb(200, 140, 60)), {0, 0.07f, 0}),      // the spirit inside
      At(MeshBuilder::Box({0.03f, 0.07f, 0.02f}, Rgb(226, 214, 190)), {0.01f, 0.28f, 0}, {0, 0, 14}),  // rag
  });
  return m;
}
MeshPtr WireMesh() {
  // Two stakes with three strands of wire between them, barbs along each strand.
  std::vector<MeshBuilder::Part> parts = {
      At(MeshBuilder::Cylinder(0.03f, 0.7f, 6, kWalnut), {-0.6f, 0.35f, 0}),
      At(MeshBuilder::Cylinder(0.03f, 0.7f, 6, kWalnut), {0.6f, 0.35f, 0}),
  };
  for (float y : {0.18f, 0.38f, 0.58f}) {
    parts.push_back(At(MeshBuilder::Box({1.2f, 0.008f, 0.008f}, kSteel), {0, y, 0}));
    for (float x = -0.5f; x <= 0.51f; x += 0.125f)
      parts.push_back(At(MeshBuilder::Box({0.006f, 0.04f, 0.006f}, kDarkSteel), {x, y, 0}, {0, 0, 45}));
  }
  return MeshBuilder::Merge(parts);
}
MeshPtr ScorchMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Cylinder(1.35f, 0.01f, 14, Rgb(22, 18, 15)), {0, 0.005f, 0}),
      At(MeshBuilder::Cylinder(0.8f, 0.012f, 10, Rgb(60, 26, 12)), {0.2f, 0.008f, -0.1f}),
  });
  return m;
}

// A flame over the fire's ground at `at`, bigger toward the middle.
engine::ParticleSystem* Flame(GameObject& root, const Vector3& at, float size) {
  GameObject* g = GameObject::Create("Flame", root.transform());
  g->transform()->SetLocalPosition(at);
  auto* p = g->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Fire);
  p->startSize = 0.75f * size;
  p->endSize = 0.2f * size;
  p->startLifetime = 0.7f + 0.25f * size;
  p->emissionRate = 26.0f * size;
  p->startSpeed = 0.8f + 0.5f * size;
  p->spread = 24;
  return p;
}

MeshPtr TurretBaseMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Box({0.7f, 0.12f, 0.7f}, Rgb(92, 80, 60)), {0, 0.06f, 0}),           // skid
      At(MeshBuilder::Cylinder(0.09f, 0.55f, 8, kDarkSteel), {0, 0.38f, 0}),               // post
      At(MeshBuilder::Box({0.06f, 0.4f, 0.06f}, kSteel), {0.25f, 0.22f, 0.25f}, {20, 0, -20}),   // braces
      At(MeshBuilder::Box({0.06f, 0.4f, 0.06f}, kSteel), {-0.25f, 0.22f, 0.25f}, {20, 0, 20}),
      At(MeshBuilder::Box({0.06f, 0.4f, 0.06f}, kSteel), {0.0f, 0.22f, -0.3f}, {-20, 0, 0}),
  });
  return m;
}
// The head looks along -z: its forward points away from the target.
MeshPtr TurretHeadMesh() {
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Box({0.3f, 0.22f, 0.36f}, Rgb(84, 96, 78)), {0, 0, 0.02f}),           // housing
      At(MeshBuilder::Box({0.32f, 0.06f, 0.3f}, kDarkSteel), {0, 0.13f, 0.04f}),             // lid
      Tube(0.03f, 0.55f, {0.0f, 0.0f, -0.42f}, kDarkSteel),                                 // barrel
      Tube(0.045f, 0.1f, {0.0f, 0.0f, -0.2f}, kSteel),                                      // barrel collar
      At(MeshBuilder::Box({0.1f, 0.12f, 0.16f}, kBrass), {0.2f, -0.02f, 0.06f}),            // ammunition box
  });
  return m;
}

struct WeaponLook {
  MeshPtr mesh;
  Vector3 size, center;  // of the box collider
  float mass;
};

// The common part of every weapon: collider, body, outline, the model child and the view
// model that moves it with the animator's outputs.
template <class W>
W* BuildWeapon(GameObject& root, const WeaponLook& look, engine::Animator*& animator) {
  root.SetLayer(game::Layer::Item);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = look.size;
  box->center = look.center;
  auto* body = root.AddComponent<engine::RigidBody>();
  body->mass = look.mass;
  body->angularDrag = 0.5f;
  body->interpolation = true;
  auto* outline = root.AddComponent<engine::Outline>();
  outline->OutlineWidth = 0.03f;
  outline->OutlineColor = game::GrabberConfig{}.defaultOutlineColor;
  root.AddComponent<game::ItemObject>()->itemType = game::ItemObject::ItemType::Rectangle;
  GameObject* model = Visual(root.transform(), "Model", look.mesh);
  animator = root.AddComponent<engine::Animator>();
  auto* item = root.AddComponent<W>();
  item->col.emplace_back(box);
  item->animator = animator;
  auto* view = root.AddComponent<game::WeaponViewModel>();
  view->model = model;
  view->animator = animator;
  view->item = item;
  return item;
}

template <class G>
void RegisterGun(const char* name, const game::GunConfig& config, const game::GunConfig::GunData& data,
                 const WeaponLook& look, const Vector3& muzzle, float flashScale, const char* itemName,
                 const char* tags, Type type) {
  engine::Templates::Register(name, [&config, &data, look, muzzle, flashScale, itemName, tags, type](GameObject& root) {
    engine::Animator* animator = nullptr;
    G* gun = BuildWeapon<G>(root, look, animator);
    gun->config = config;
    gun->itemName = itemName;
    gun->tags = tags;
    gun->itemType = type;
    game::BuildWeaponAnimator(*animator, false, 0.08f, data.rechargeTime);
    // The muzzle rides on the model, so the flash and the tracers follow the recoil.
    engine::Transform* model = root.transform()->Find("Model");
    GameObject* point = GameObject::Create("Shoot Point", model);
    point->transform()->SetLocalPosition(muzzle);
    point->transform()->SetLocalEulerAngles({90, 0, 0});  // the flash's +y along the barrel
    auto* flash = point->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::MuzzleFlash);
    flash->startSize *= flashScale;
    flash->endSize *= flashScale;
    gun->_shootPoint = point;
    gun->_gunFireParticle = flash;
    gun->bulletViewTemplate = &engine::Templates::Find("Bullet View");
    gun->_hitParticle = &engine::Templates::Find("Bullet Hit");
  });
}

template <class W>
void RegisterMelee(const char* name, const game::WeaponConfig& config, const game::WeaponData& data,
                   const WeaponLook& look, const char* itemName, const char* tags, Type type) {
  engine::Templates::Register(name, [&config, &data, look, itemName, tags, type](GameObject& root) {
    engine::Animator* animator = nullptr;
    W* weapon = BuildWeapon<W>(root, look, animator);
    weapon->config = config;
    weapon->itemName = itemName;
    weapon->tags = tags;
    weapon->itemType = type;
    // Held upright, leaning forward; the swing brings the head down through the aim.
    weapon->localRotationInHand = {35, -12, -8};
    game::BuildWeaponAnimator(*animator, true, data.damageDelay, 0.5f);
  });
}

}  // namespace

const std::vector<const char*>& WeaponTemplateNames() {
  static const std::vector<const char*> names = {"Revolver", "Shotgun", "Riffle", "Shovel", "Pickaxe", "Axe", "Molotov", "Barbed Wire"};
  return names;
}

void RegisterWeaponTemplates(const Configs& configs) {
  using engine::Templates;
  // A tracer: a hot streak behind a moving point.
  Templates::Register("Bullet View", [](GameObject& root) {
    auto* view = root.AddComponent<game::BulletView>();
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->startWidth = 0.012f;
    line->endWidth = 0.004f;
    line->color = Color(1.0f, 0.86f, 0.45f, 0.9f);
    view->streak = line;
  });
  // Sparks and a puff of dust thrown back along the surface normal (the object's +z).
  Templates::Register("Bullet Hit", [](GameObject& root) {
    root.AddComponent<game::BulletHit>();
    GameObject* sparks = GameObject::Create("Sparks", root.transform());
    sparks->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* s = sparks->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Sparks);
    s->playOnAwake = true;
    GameObject* dust = GameObject::Create("Dust", root.transform());
    dust->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* d = dust->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Smoke);
    d->loop = false;
    d->duration = 0.2f;
    d->emissionRate = 0;
    d->burstCount = 6;
    d->startLifetime = 0.9f;
    d->startSize = 0.08f;
    d->endSize = 0.4f;
    d->startSpeed = 0.8f;
    d->spread = 40;
    d->startColor = Color(0.55f, 0.5f, 0.44f, 0.6f);
    d->endColor = Color(0.6f, 0.56f, 0.5f, 0.0f);
    d->playOnAwake = true;
  });

  const game::GunConfig& guns = configs.guns;
  RegisterGun<game::Revolver>("Revolver", guns, guns.revolver,
                              {RevolverMesh(), {0.05f, 0.14f, 0.3f}, {0, 0.0f, 0.09f}, 1.1f}, {0, 0.035f, 0.25f}, 0.6f,
                              "Revolver", "Quick and light", Type::Revolver);
  RegisterGun<game::Shotgun>("Shotgun", guns, guns.shotgun,
                             {ShotgunMesh(), {0.08f, 0.12f, 1.05f}, {0, -0.01f, 0.16f}, 3.2f}, {0, 0.018f, 0.69f}, 1.4f,
                             "Shotgun", "Hits hard up close", Type::Shotgun);
  RegisterGun<game::Riffle>("Riffle", guns, guns.riffle,
                            {RifleMesh(), {0.06f, 0.14f, 1.1f}, {0, 0.0f, 0.16f}, 3.8f}, {0, 0.03f, 0.71f}, 0.8f,
                            "Rifle", "Reaches far, fires slow", Type::Riffle);

  const game::WeaponConfig& melee = configs.weapons;
  RegisterMelee<game::Shovel>("Shovel", melee, melee.shovel, {ShovelMesh(), {0.2f, 1.05f, 0.06f}, {0, 0.38f, 0}, 2.2f},
                              "Shovel", "Digs, and hits", Type::Shovel);
  RegisterMelee<game::Pickaxe>("Pickaxe", melee, melee.pickaxe, {PickaxeMesh(), {0.34f, 0.9f, 0.32f}, {0, 0.35f, 0}, 2.8f},
                               "Pickaxe", "Heavy and slow", Type::Pickaxe);
  RegisterMelee<game::Axe>("Axe", melee, melee.axe, {AxeMesh(), {0.05f, 0.85f, 0.2f}, {0, 0.3f, 0.03f}, 2.4f},
                           "Axe", "Bites deep", Type::Axe);

  // The fire a molotov leaves: a trigger on layer MolotovArea over a charred patch, flames
  // across it, smoke and embers above, and a warm flickering light that lights the ground
  // around it at night.
  Templates::Register("Fire Area", [&melee](GameObject& root) {
    root.SetLayer(game::Layer::MolotovArea);
    auto* volume = root.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2.6f, 1.6f, 2.6f};
    volume->center = {0.0f, 0.7f, 0.0f};
    Visual(root.transform(), "Scorch", ScorchMesh(), {0, 0.01f, 0});
    auto* area = root.AddComponent<game::MolotovArea>();
    area->config = melee;
    auto* core = root.AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Fire);
    core->startSize = 1.1f;
    core->endSize = 0.3f;
    core->emissionRate = 45;
    core->startLifetime = 1.1f;
    core->startSpeed = 1.5f;
    const Vector3 spots[] = {{0.7f, 0, 0.3f}, {-0.6f, 0, 0.5f}, {0.2f, 0, -0.8f}, {-0.5f, 0, -0.5f}, {0.9f, 0, -0.4f}, {-0.9f, 0, 0.0f}};
    const float sizes[] = {0.9f, 0.8f, 0.75f, 0.85f, 0.6f, 0.55f};
    for (int i = 0; i < 6; ++i) area->childParticles.emplace_back(Flame(root, spots[i], sizes[i]));
    GameObject* smokeObject = GameObject::Create("Smoke", root.transform());
    smokeObject->transform()->SetLocalPosition({0, 1.2f, 0});
    auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Smoke);
    smoke->startColor = Color(0.12f, 0.11f, 0.1f, 0.55f);
    smoke->endColor = Color(0.3f, 0.29f, 0.28f, 0.0f);
    smoke->emissionRate = 8;
    smoke->startSize = 0.9f;
    smoke->endSize = 3.0f;
    area->childParticles.emplace_back(smoke);
    GameObject* embersObject = GameObject::Create("Embers", root.transform());
    embersObject->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* embers = embersObject->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Sparks);
    embers->loop = true;
    embers->duration = 1.0f;
    embers->burstCount = 0;
    embers->emissionRate = 14;
    embers->gravity = Vector3(0, 1.6f, 0);
    embers->startSpeed = 1.8f;
    embers->startLifetime = 1.4f;
    embers->spread = 40;
    area->childParticles.emplace_back(embers);
    GameObject* lightObject = GameObject::Create("Fire Light", root.transform());
    lightObject->transform()->SetLocalPosition({0, 0.9f, 0});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = Color(1.0f, 0.55f, 0.2f, 1.0f);
    light->range = 9.0f;
    light->intensity = 2.4f;
    area->fireLight = light;
  });
  Templates::Register("Molotov", [&melee](GameObject& root) {
    engine::Animator* animator = nullptr;
    // Its pivot is the bottle's middle: where it breaks, the look for the ground below starts
    // inside the bottle, never under the surface it lies on.
    auto* molotov = BuildWeapon<game::Molotov>(root, {MolotovMesh(), {0.1f, 0.3f, 0.1f}, {0, 0, 0}, 0.8f}, animator);
    root.transform()->Find("Model")->SetLocalPosition({0, -0.14f, 0});
    root.GetComponent<game::WeaponViewModel>()->rest = {0, -0.14f, 0};
    game::BuildWeaponAnimator(*animator, true, 0.3f, 0.5f);
    molotov->config = melee;
    molotov->itemName = "Molotov";
    molotov->tags = "Throw it: it burns where it breaks";
    molotov->itemType = Type::Molotov;
    molotov->multiple = true;
    molotov->fireAreaTemplate = &Templates::Find("Fire Area");
    molotov->localRotationInHand = {10, 0, -10};
  });
  // Barbed wire: carried by hand and set down where enemies will come; they walk through it
  // and its trigger slows them.
  Templates::Register("Barbed Wire", [](GameObject& root) {
    root.SetLayer(game::Layer::Wire);  // as it is whenever it is released
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {1.3f, 0.7f, 0.12f};
    box->center = {0, 0.35f, 0};
    auto* body = root.AddComponent<engine::RigidBody>();
    body->mass = 6.0f;
    body->angularDrag = 0.5f;
    body->interpolation = true;
    auto* outline = root.AddComponent<engine::Outline>();
    outline->OutlineWidth = 0.03f;
    outline->OutlineColor = game::GrabberConfig{}.defaultOutlineColor;
    root.AddComponent<game::ItemObject>()->itemType = game::ItemObject::ItemType::Rectangle2;
    root.AddComponent<engine::MeshRenderer>(WireMesh(), SharedLit());
    auto* item = root.AddComponent<Item>();
    item->col.emplace_back(box);
    item->itemName = "Barbed wire";
    item->tags = "Slows whatever walks into it";
    item->itemType = Type::GrabItem;
    GameObject* zone = GameObject::Create("Wire Zone", root.transform());
    zone->SetLayer(game::Layer::Zone);  // Wire and Enemy ignore each other
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1.6f, 1.0f, 1.0f};
    trigger->center = {0, 0.5f, 0};
    zone->AddComponent<game::WireEffect>();
  });

  // The auto turret: a post on a skid with a turning head, its bullets on a label above. It
  // is a grab item, so it can be carried to where it should stand (or sold as one).
  const game::TurretConfig& turretConfig = configs.turret;
  Templates::Register("Auto Turret", [&turretConfig](GameObject& root) {
    root.SetLayer(game::Layer::Item);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {0.7f, 0.95f, 0.7f};
    box->center = {0, 0.47f, 0};
    auto* body = root.AddComponent<engine::RigidBody>();
    // As heavy as a crate, and slow in the air: on the grab joint's springs it settles
    // instead of swinging, so it is set down where it is held, not flung on.
    body->mass = 8.0f;
    body->drag = 6.0f;
    body->angularDrag = 2.0f;
    body->interpolation = true;
    auto* outline = root.AddComponent<engine::Outline>();
    outline->OutlineWidth = 0.03f;
    outline->OutlineColor = game::GrabberConfig{}.defaultOutlineColor;
    root.AddComponent<game::ItemObject>()->itemType = game::ItemObject::ItemType::Cube;
    root.AddComponent<engine::MeshRenderer>(TurretBaseMesh(), SharedLit());
    auto* item = root.AddComponent<Item>();
    item->col.emplace_back(box);
    item->itemName = "Auto turret";
    item->tags = "Shoots what comes near";
    item->itemType = Type::GrabItem;

    GameObject* head = Visual(root.transform(), "Turret Head", TurretHeadMesh(), {0, 0.78f, 0});
    GameObject* muzzle = GameObject::Create("Shoot Point", head->transform());
    muzzle->transform()->SetLocalPosition({0, 0, -0.72f});
    muzzle->transform()->SetLocalEulerAngles({-90, 0, 0});  // the flash's +y along the barrel (-z)
    auto* flash = muzzle->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::MuzzleFlash);
    auto* gun = head->AddComponent<game::EnemyRevolver>();
    gun->_shootPoint = muzzle->transform();
    gun->tracer = &Templates::Find("Bullet View");
    gun->_hitParticle = &Templates::Find("Bullet Hit");
    gun->_gunFireParticle = flash;

    GameObject* labelObject = GameObject::Create("Bullets Label", root.transform());
    labelObject->transform()->SetLocalPosition({0, 1.25f, 0});
    auto* label = labelObject->AddComponent<engine::ui::WorldLabel>();
    label->fontSize = 26.0f;

    auto* turret = root.AddComponent<game::AutoTurret>();
    turret->detectionRadius = turretConfig.detectionRadius;
    turret->enemyLayer = turretConfig.enemyLayer;
    turret->rotationSpeed = turretConfig.rotationSpeed;
    turret->damage = turretConfig.damage;
    turret->bullets = turretConfig.bullets;
    turret->fireInterval = turretConfig.fireInterval;
    turret->turretHead = head;
    turret->bulletsText = label;
    turret->enemyRevolver = gun;
  });

  // The turret's stand beside the general store: a shop display like those on the counter
  // (hover it, E buys), too big for the counter, so it has a crate of its own. The display's
  // origin is the ground in front of the crate, where a bought turret appears (clear of the
  // crate, on its feet); what the crosshair finds is the model on the crate. The customer
  // stands on the stand's -x side. Its price is authored with the turret (turret.json).
  const int turretPrice = turretConfig.price;
  Templates::Register("Turret Stand", [turretPrice](GameObject& root) {
    const Color plank = Rgb(126, 92, 58), dark = Rgb(84, 62, 42);
    static const MeshPtr crate = MeshBuilder::Merge({
        At(MeshBuilder::Box({1.0f, 0.4f, 1.0f}, plank), {0.6f, 0.2f, 0}),
        At(MeshBuilder::Box({1.04f, 0.06f, 1.04f}, dark), {0.6f, 0.37f, 0}),
        At(MeshBuilder::Box({0.08f, 2.2f, 0.08f}, dark), {1.05f, 1.1f, 0.45f}),     // the sign's posts
        At(MeshBuilder::Box({0.08f, 2.2f, 0.08f}, dark), {1.05f, 1.1f, -0.45f}),
        At(MeshBuilder::Box({0.06f, 0.45f, 1.1f}, Rgb(60, 40, 26)), {1.05f, 2.0f, 0}),  // the sign board
    });
    Visual(root.transform(), "Crate", crate);
    GameObject* solid = GameObject::Create("Crate Solid", root.transform());
    auto* crateBox = solid->AddComponent<engine::BoxCollider>();
    crateBox->center = {0.6f, 0.2f, 0};
    crateBox->size = {1.0f, 0.4f, 1.0f};
    GameObject* sign = GameObject::Create("Sign", root.transform());
    sign->transform()->SetLocalPosition({0.98f, 2.0f, 0});
    auto* signLabel = sign->AddComponent<engine::ui::WorldLabel>();
    signLabel->text = "TURRETS";
    signLabel->fontSize = 30.0f;
    signLabel->color = Rgb(250, 226, 150);
    signLabel->maxDistance = 60.0f;

    GameObject* d = GameObject::Create("Auto Turret Display", root.transform());
    d->transform()->SetLocalPosition({-0.45f, 0.02f, 0});
    d->SetLayer(game::Layer::Item);
    GameObject* model = Visual(d->transform(), "Model", TurretBaseMesh(), {1.05f, 0.4f, 0});
    model->transform()->SetLocalEulerAngles({0, 90, 0});  // its barrel toward the customer
    Visual(model->transform(), "Head", TurretHeadMesh(), {0, 0.78f, 0});
    // Its trigger round the model.
    auto* display = AddShopDisplay(*d, {1.05f, 0.88f, 0}, {0.75f, 0.95f, 0.75f}, "Auto turret", &Templates::Find("Auto Turret"));
    display->buyPrice = turretPrice;
    auto label = [d](const char* name, float y, float size, const Color& c) {
      GameObject* g = GameObject::Create(name, d->transform());
      g->transform()->SetLocalPosition({1.05f, y, 0});
      auto* l = g->AddComponent<engine::ui::WorldLabel>();
      l->fontSize = size;
      l->color = c;
      l->maxDistance = 9.0f;
      return l;
    };
    display->nameText.emplace_back(label("Name", 1.62f, 19.0f, Rgb(250, 246, 230)));
    display->priceText = label("Price", 1.47f, 22.0f, Rgb(255, 214, 90));
  });
}

}  // namespace content
