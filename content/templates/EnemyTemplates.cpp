#include "content/templates/EnemyTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/templates/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyPose.h"
#include "game/enemies/EnemyRevolver.h"
#include "game/enemies/RagdollBones.h"
#include "game/enemies/Zombie.h"

namespace content {
using engine::GameObject;
using engine::Transform;
using EnemyType = game::DayEnemyProperty::EnemyType;

namespace {

// ---- the figures ----

// One bone: a pivot (a joint: hip, shoulder, neck) and the mesh hanging from it, in the
// bone's own frame. Its rest rotation bends it (a hunch, arms reaching forward).
struct Bone {
  Vector3 pivot{0.0f};
  Vector3 restDegrees{0.0f};
  std::vector<MeshBuilder::Part> parts;
};

// A figure's bones in RagdollBones order, its hit volumes and its frame.
struct Figure {
  Bone torso, head, armL, armR, legL, legR;
  bool quadruped = false;
  Vector3 bodySize{0.5f, 1.4f, 0.4f}, bodyCenter{0.0f, 0.7f, 0.0f};  // the Body hit box
  Vector3 headCenter{0.0f, 1.6f, 0.0f};                               // the Head hit sphere
  float headRadius = 0.16f;
  float height = 1.8f;   // [m] the health bar floats above it
  float mass = 70.0f;    // [kg]
  Vector3 muzzle{0.0f};  // in armR's frame; used by the pistol carriers
  bool pistol = false;
  float cadence = 1.6f, legSwing = 30.0f, armSwing = 22.0f, attackRaise = 70.0f;
  // Made once and shared by every figure of the kind: the bones' merged meshes (the
  // remains draw these), and the live figure's one skinned mesh of all six in the rest
  // pose, so all of a kind in view are one instanced call.
  mutable engine::MeshPtr meshes[6];
  mutable engine::MeshPtr skinned;
  mutable std::vector<engine::Matrix4> bindPoses;
};

// A colour darkened or lightened by k, alpha kept.
Color Shade(const Color& c, float k) { return Color(std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a); }

MeshBuilder::Part Box(const Vector3& size, const Color& c, const Vector3& at, const Vector3& deg = Vector3(0.0f)) {
  return At(MeshBuilder::Box(size, c), at, deg);
}
MeshBuilder::Part Ball(float r, const Color& c, const Vector3& at) { return At(MeshBuilder::Sphere(r, 7, 5, c), at); }
MeshBuilder::Part Cyl(float r, float h, const Color& c, const Vector3& at, const Vector3& deg = Vector3(0.0f)) {
  return At(MeshBuilder::Cylinder(r, h, 8, c), at, deg);
}
MeshBuilder::Part ConeAt(float r, float h, const Color& c, const Vector3& at, const Vector3& deg = Vector3(0.0f)) {
  return At(MeshBuilder::Cone(r, h, 6, c), at, deg);
}

// A hanging limb: a sleeve or trouser leg and its hand or boot. Limbs hang along -y from
// the pivot; the front of every figure is -z.
std::vector<MeshBuilder::Part> Limb(float length, float thick, const Color& cloth, const Color& end, bool foot) {
  std::vector<MeshBuilder::Part> p = {Box({thick, length, thick * 1.1f}, cloth, {0, -length * 0.5f, 0})};
  if (foot) p.push_back(Box({thick * 1.05f, 0.1f, thick * 1.6f}, end, {0, -length + 0.03f, -thick * 0.3f}));
  else p.push_back(Box({thick * 0.85f, 0.14f, thick * 0.85f}, end, {0, -length - 0.05f, 0}));
  return p;
}

// A person-shaped figure: hips at `hip`, a torso of `torso` size leaning `hunch` degrees
// forward, a head on top, arms at the shoulders.
struct Person {
  float hip = 0.9f;
  Vector3 torso{0.48f, 0.62f, 0.27f};
  float hunch = 0.0f;       // [degrees] forward lean of the torso
  float head = 0.25f;       // [m] head box edge
  float arm = 0.62f, armThick = 0.12f, legThick = 0.17f;
  float armReach = 0.0f;    // [degrees] arms held forward at rest
  Color skin, shirt, trousers, boots;
};

Figure Biped(const Person& p) {
  Figure f;
  const float lean = glm::radians(p.hunch);
  const Vector3 top(0.0f, p.hip + p.torso.y * std::cos(lean), -p.torso.y * std::sin(lean));
  f.torso.pivot = {0.0f, p.hip, 0.0f};
  f.torso.restDegrees = {-p.hunch, 0.0f, 0.0f};
  f.torso.parts = {Box(p.torso, p.shirt, {0, p.torso.y * 0.5f, 0}),
                   Box({p.torso.x * 1.02f, 0.08f, p.torso.z * 1.04f}, p.trousers, {0, 0.04f, 0})};
  f.head.pivot = top + Vector3(0.0f, 0.04f, -0.02f);
  f.head.parts = {Box(Vector3(p.head * 0.9f, p.head, p.head), p.skin, {0, p.head * 0.5f, 0}),
                  Box({p.head * 0.3f, p.head * 0.2f, p.head * 0.3f}, p.skin, {0, -0.02f, 0})};  // the neck
  const Vector3 shoulder = top + Vector3(0.0f, -0.07f, 0.02f);
  const float sx = p.torso.x * 0.5f + p.armThick * 0.55f;
  for (int side = 0; side < 2; ++side) {
    Bone& arm = side == 0 ? f.armL : f.armR;
    arm.pivot = shoulder + Vector3(side == 0 ? -sx : sx, 0.0f, 0.0f);
    arm.restDegrees = {p.armReach, 0.0f, 0.0f};
    arm.parts = Limb(p.arm, p.armThick, p.shirt, p.skin, false);
    Bone& leg = side == 0 ? f.legL : f.legR;
    leg.pivot = {side == 0 ? -p.torso.x * 0.26f : p.torso.x * 0.26f, p.hip, 0.0f};
    leg.parts = Limb(p.hip - 0.02f, p.legThick, p.trousers, p.boots, true);
  }
  f.height = top.y + p.head + 0.05f;
  f.bodySize = {p.torso.x + 0.1f, top.y - 0.05f, std::max(p.torso.z, 0.3f) + std::abs(top.z)};
  f.bodyCenter = {0.0f, (top.y - 0.05f) * 0.5f, top.z * 0.5f};
  f.headCenter = f.head.pivot + Vector3(0.0f, p.head * 0.5f, 0.0f);
  f.headRadius = p.head * 0.62f;
  return f;
}

// Two dark eyes on the front of a head box of edge `h` (optionally glowing).
void Eyes(Bone& head, float h, const Color& c, float y = 0.6f) {
  for (float x : {-0.22f, 0.22f}) head.parts.push_back(Box({h * 0.16f, h * 0.1f, 0.02f}, c, {x * h, h * y, -h * 0.5f - 0.005f}));
}

Figure ZombieFigure(const Color& shirt, const Color& trousers, const Color& skin, bool bald, const Color& eyes) {
  Person p;
  p.hunch = 24.0f;
  p.armReach = 78.0f;  // the reaching arms of the walking dead
  p.skin = skin;
  p.shirt = shirt;
  p.trousers = trousers;
  p.boots = Rgb(46, 40, 34);
  Figure f = Biped(p);
  // A torn hem and a dangling flap; the head hangs forward and a little to one side.
  f.torso.parts.push_back(Box({0.2f, 0.12f, 0.02f}, Shade(shirt, 0.7f), {0.1f, 0.08f, -0.145f}, {0, 0, 12}));
  f.torso.parts.push_back(Box({0.12f, 0.16f, 0.02f}, Shade(skin, 0.85f), {-0.12f, 0.3f, -0.142f}));  // a rent in the shirt
  f.head.restDegrees = {-14.0f, 0.0f, 9.0f};
  Eyes(f.head, p.head, eyes);
  f.head.parts.push_back(Box({p.head * 0.5f, 0.04f, 0.02f}, Rgb(60, 20, 20), {0, p.head * 0.25f, -p.head * 0.5f - 0.005f}));
  if (!bald) f.head.parts.push_back(Box({p.head * 0.95f, 0.06f, p.head * 1.02f}, Rgb(50, 44, 36), {0, p.head, 0.01f}));
  f.cadence = 1.1f;
  f.legSwing = 22.0f;
  f.armSwing = 8.0f;
  f.attackRaise = 25.0f;
  return f;
}

Figure BanditFigure(const Color& coat, const Color& hat, const Color& scarf, bool bowler) {
  Person p;
  p.skin = Rgb(206, 160, 120);
  p.shirt = coat;
  p.trousers = Rgb(58, 48, 40);
  p.boots = Rgb(40, 28, 20);
  Figure f = Biped(p);
  const float h = p.head;
  // A long coat's skirt over the thighs, a bandana over the mouth, a gun belt.
  f.torso.parts.push_back(Box({p.torso.x + 0.04f, 0.42f, p.torso.z + 0.04f}, Shade(coat, 0.9f), {0, -0.16f, 0}));
  f.torso.parts.push_back(Box({p.torso.x + 0.06f, 0.06f, p.torso.z + 0.06f}, Rgb(36, 26, 18), {0, 0.06f, 0}));
  f.head.parts.push_back(Box({h * 0.95f, h * 0.35f, 0.03f}, scarf, {0, h * 0.25f, -h * 0.5f - 0.01f}));
  Eyes(f.head, h, Rgb(30, 24, 20), 0.62f);
  if (bowler) {
    f.head.parts.push_back(Cyl(0.2f, 0.03f, hat, {0, h + 0.01f, 0}));
    f.head.parts.push_back(Ball(0.14f, hat, {0, h + 0.06f, 0}));
  } else {
    f.head.parts.push_back(Cyl(0.3f, 0.035f, hat, {0, h + 0.01f, 0}));  // the wide brim
    f.head.parts.push_back(Cyl(0.15f, 0.17f, hat, {0, h + 0.1f, 0}));
    f.head.parts.push_back(Cyl(0.155f, 0.035f, Rgb(30, 22, 16), {0, h + 0.04f, 0}));  // the band
  }
  // The revolver in the right hand, its barrel along the arm (the arm rises to aim it).
  f.armR.parts.push_back(Box({0.05f, 0.1f, 0.1f}, Rgb(70, 50, 34), {0, -p.arm - 0.1f, 0.03f}));  // grip
  f.armR.parts.push_back(Box({0.045f, 0.24f, 0.05f}, Rgb(50, 52, 56), {0, -p.arm - 0.2f, -0.02f}));
  f.muzzle = {0.0f, -p.arm - 0.33f, -0.02f};
  f.pistol = true;
  f.armR.restDegrees = {28.0f, 0.0f, 0.0f};  // the revolver held low and forward, ready
  f.attackRaise = 60.0f;                      // ... and raised level to shoot
  return f;
}

Figure VampireFigure() {
  Person p;
  p.hip = 1.0f;
  p.torso = {0.42f, 0.66f, 0.24f};
  p.head = 0.24f;
  p.arm = 0.7f;
  p.armThick = 0.11f;
  p.legThick = 0.15f;
  p.skin = Rgb(232, 228, 222);
  p.shirt = Rgb(26, 24, 30);
  p.trousers = Rgb(22, 20, 26);
  p.boots = Rgb(12, 12, 14);
  Figure f = Biped(p);
  const float h = p.head;
  // The cape: black outside, blood red inside, falling from the shoulders almost to the
  // ground and flaring; a high red collar; a white shirt front; slicked black hair.
  f.torso.parts.push_back(Box({0.7f, 1.35f, 0.04f}, Rgb(14, 12, 16), {0, -0.05f, 0.16f}, {-6, 0, 0}));
  f.torso.parts.push_back(Box({0.66f, 1.3f, 0.02f}, Rgb(128, 12, 22), {0, -0.04f, 0.135f}, {-6, 0, 0}));
  f.torso.parts.push_back(Box({0.5f, 0.22f, 0.04f}, Rgb(150, 14, 26), {0, p.torso.y + 0.06f, 0.12f}, {-20, 0, 0}));
  f.torso.parts.push_back(Box({0.14f, 0.4f, 0.02f}, Rgb(236, 232, 226), {0, p.torso.y * 0.6f, -p.torso.z * 0.5f - 0.005f}));
  f.head.parts.push_back(Box({h * 0.95f, 0.07f, h * 1.04f}, Rgb(16, 14, 18), {0, h, 0.01f}));
  f.head.parts.push_back(ConeAt(0.05f, 0.08f, Rgb(16, 14, 18), {0, h * 0.92f, -h * 0.5f}, {180, 0, 0}));  // widow's peak
  Eyes(f.head, h, Rgb(220, 20, 30));
  f.cadence = 1.8f;
  f.attackRaise = 60.0f;
  return f;
}

Figure WerewolfFigure() {
  Person p;
  p.hip = 1.2f;
  p.torso = {0.8f, 0.95f, 0.5f};
  p.hunch = 28.0f;
  p.head = 0.38f;
  p.arm = 1.05f;
  p.armThick = 0.2f;
  p.legThick = 0.26f;
  p.armReach = 20.0f;
  p.skin = Rgb(62, 46, 36);   // fur
  p.shirt = Rgb(74, 56, 42);
  p.trousers = Rgb(56, 60, 74);  // what is left of his trousers
  p.boots = Rgb(52, 40, 32);
  Figure f = Biped(p);
  const float h = p.head;
  // A wolf's head: a long muzzle, a black nose, pointed ears, yellow eyes; a shaggy ruff.
  f.head.parts.push_back(Box({h * 0.5f, h * 0.4f, h * 0.7f}, p.skin, {0, h * 0.32f, -h * 0.75f}));
  f.head.parts.push_back(Box({h * 0.2f, h * 0.14f, 0.06f}, Rgb(16, 14, 12), {0, h * 0.46f, -h * 1.1f}));
  f.head.parts.push_back(Box({h * 0.42f, 0.04f, h * 0.5f}, Rgb(230, 226, 210), {0, h * 0.12f, -h * 0.8f}));  // teeth
  for (float x : {-0.3f, 0.3f}) f.head.parts.push_back(ConeAt(0.07f, 0.2f, p.skin, {x * h, h + 0.08f, 0.02f}));
  Eyes(f.head, h, Rgb(250, 210, 40), 0.7f);
  f.torso.parts.push_back(Box({p.torso.x * 1.1f, 0.3f, p.torso.z * 1.15f}, Shade(p.skin, 1.15f), {0, p.torso.y * 0.85f, 0}));
  // Claws.
  for (Bone* arm : {&f.armL, &f.armR})
    for (float x : {-0.06f, 0.0f, 0.06f}) arm->parts.push_back(ConeAt(0.025f, 0.14f, Rgb(220, 214, 196), {x, -p.arm - 0.17f, -0.04f}, {180, 0, 0}));
  f.mass = 200.0f;
  f.cadence = 1.3f;
  f.legSwing = 28.0f;
  f.armSwing = 26.0f;
  f.attackRaise = 95.0f;
  return f;
}

Figure WolfFigure(const Color& fur, const Color& belly) {
  Figure f;
  f.quadruped = true;
  f.torso.pivot = {0.0f, 0.62f, 0.0f};
  f.torso.parts = {Box({0.34f, 0.34f, 0.95f}, fur, {0, 0, 0}),
                   Box({0.4f, 0.42f, 0.36f}, Shade(fur, 1.08f), {0, 0.04f, -0.32f}),  // the deep chest
                   Box({0.26f, 0.06f, 0.7f}, belly, {0, -0.17f, 0.02f}),
                   Box({0.09f, 0.09f, 0.5f}, fur, {0, 0.12f, 0.66f}, {-28, 0, 0})};  // the tail, raised
  f.head.pivot = {0.0f, 0.86f, -0.5f};
  f.head.parts = {Box({0.24f, 0.24f, 0.26f}, fur, {0, 0, -0.08f}),
                  Box({0.13f, 0.12f, 0.22f}, Shade(fur, 0.95f), {0, -0.05f, -0.3f}),
                  Box({0.06f, 0.05f, 0.04f}, Rgb(18, 16, 14), {0, -0.02f, -0.42f}),  // the nose
                  ConeAt(0.05f, 0.13f, fur, {-0.07f, 0.16f, -0.02f}),
                  ConeAt(0.05f, 0.13f, fur, {0.07f, 0.16f, -0.02f})};
  for (float x : {-0.06f, 0.06f}) f.head.parts.push_back(Box({0.035f, 0.025f, 0.02f}, Rgb(240, 200, 60), {x, 0.05f, -0.215f}));
  const Color paw = Shade(fur, 0.7f);
  auto leg = [&](Bone& b, float x, float z) {
    b.pivot = {x, 0.6f, z};
    b.parts = {Box({0.1f, 0.56f, 0.11f}, fur, {0, -0.28f, 0}), Box({0.11f, 0.06f, 0.15f}, paw, {0, -0.57f, -0.03f})};
  };
  leg(f.armL, -0.12f, -0.36f);  // front legs
  leg(f.armR, 0.12f, -0.36f);
  leg(f.legL, -0.12f, 0.36f);   // hind legs
  leg(f.legR, 0.12f, 0.36f);
  f.bodySize = {0.4f, 0.55f, 1.15f};
  f.bodyCenter = {0.0f, 0.58f, 0.0f};
  f.headCenter = {0.0f, 0.86f, -0.66f};
  f.headRadius = 0.15f;
  f.height = 1.05f;
  f.mass = 35.0f;
  f.cadence = 2.6f;
  f.legSwing = 38.0f;
  f.attackRaise = 50.0f;
  return f;
}

struct Kind {
  const char* name;   // the template
  const char* display;  // the remains' item name begins so
  const char* id;     // its EnemyData
  bool zombie;        // runs the Zombie behaviour
  Figure figure;
};

const game::EnemyConfig* g_enemyConfig = nullptr;  // as given to RegisterEnemyTemplates

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Zombie", "Zombie", "zombie", true, ZombieFigure(Rgb(96, 110, 80), Rgb(62, 60, 84), Rgb(124, 152, 98), false, Rgb(230, 230, 170))},
      {"ZombieAngry", "Angry zombie", "zombieAngry", true, ZombieFigure(Rgb(120, 40, 36), Rgb(50, 46, 56), Rgb(140, 150, 96), true, Rgb(255, 40, 20))},
      {"Bandit", "Bandit", "bandit", false, BanditFigure(Rgb(116, 80, 48), Rgb(72, 50, 32), Rgb(168, 32, 30), false)},
      {"Vampire", "Vampire", "vampire", false, VampireFigure()},
      {"Wolf", "Wolf", "wolf", false, WolfFigure(Rgb(112, 112, 118), Rgb(176, 172, 164))},
      {"Werewolf", "Werewolf", "oboroten", false, WerewolfFigure()},
      {"Zombie2", "Zombie", "zombie", true, ZombieFigure(Rgb(150, 140, 110), Rgb(80, 64, 48), Rgb(150, 160, 120), true, Rgb(220, 220, 160))},
      {"Zombie3", "Zombie", "zombie", true, ZombieFigure(Rgb(70, 84, 120), Rgb(40, 40, 44), Rgb(110, 136, 120), false, Rgb(240, 240, 200))},
      {"Bandit2", "Bandit", "bandit", false, BanditFigure(Rgb(150, 120, 70), Rgb(180, 160, 120), Rgb(40, 60, 120), false)},
      {"Bandit3", "Bandit", "bandit", false, BanditFigure(Rgb(48, 46, 50), Rgb(20, 20, 22), Rgb(200, 190, 170), true)},
      {"Wolf2", "Wolf", "wolf", false, WolfFigure(Rgb(122, 88, 56), Rgb(190, 160, 120))},
      {"Wolf3", "Wolf", "wolf", false, WolfFigure(Rgb(44, 42, 46), Rgb(90, 88, 92))},
  };
  return kinds;
}

const engine::MaterialPtr& UnlitMaterial() {
  static const engine::MaterialPtr m = [] {
    auto mat = engine::Material::Create("Unlit");
    mat->name = "Enemy Unlit";
    mat->SetColor(Color(1.0f));
    return mat;
  }();
  return m;
}

// The bones under `root`, in RagdollBones order (torso, head, left arm, right arm, left
// leg, right leg).
std::vector<Transform*> BuildBones(GameObject& root, const Figure& f, bool drawn = true) {
  const Bone* bones[] = {&f.torso, &f.head, &f.armL, &f.armR, &f.legL, &f.legR};
  const char* names[] = {"Torso", "Head", f.quadruped ? "Front Leg L" : "Arm L", f.quadruped ? "Front Leg R" : "Arm R",
                         f.quadruped ? "Hind Leg L" : "Leg L", f.quadruped ? "Hind Leg R" : "Leg R"};
  std::vector<Transform*> out;
  for (int i = 0; i < 6; ++i) {
    GameObject* g = GameObject::Create(names[i], root.transform());
    g->transform()->SetLocalPositionAndRotation(bones[i]->pivot, engine::EulerToQuaternion(bones[i]->restDegrees));
    if (drawn) {
      if (!f.meshes[i]) f.meshes[i] = MeshBuilder::Merge(bones[i]->parts);
      g->AddComponent<engine::MeshRenderer>(f.meshes[i], SharedLit());
    }
    out.push_back(g->transform());
  }
  return out;
}

// The live figure's look: one mesh of the six bones in their rest pose, each vertex
// following its bone, on the root; the bones themselves carry no renderer.
void SkinFigure(GameObject& root, const Figure& f, const std::vector<Transform*>& bones) {
  if (!f.skinned) {
    const Bone* rest[] = {&f.torso, &f.head, &f.armL, &f.armR, &f.legL, &f.legR};
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Enemy Figure";
    for (uint8_t i = 0; i < 6; ++i) {
      const engine::Matrix4 pose = glm::translate(engine::Matrix4(1.0f), rest[i]->pivot) *
                                   glm::mat4_cast(engine::EulerToQuaternion(rest[i]->restDegrees));
      f.bindPoses.push_back(glm::inverse(pose));
      if (!f.meshes[i]) f.meshes[i] = MeshBuilder::Merge(rest[i]->parts);
      const engine::MeshPtr posed = MeshBuilder::Merge({MeshBuilder::Part{f.meshes[i], pose}});
      const auto base = static_cast<uint32_t>(mesh->positions.size());
      mesh->positions.insert(mesh->positions.end(), posed->positions.begin(), posed->positions.end());
      mesh->normals.insert(mesh->normals.end(), posed->normals.begin(), posed->normals.end());
      mesh->colors.insert(mesh->colors.end(), posed->colors.begin(), posed->colors.end());
      mesh->uvs.insert(mesh->uvs.end(), posed->uvs.begin(), posed->uvs.end());
      mesh->bones.insert(mesh->bones.end(), posed->positions.size(), i);
      for (uint32_t k : posed->indices) mesh->indices.push_back(base + k);
    }
    mesh->MarkChanged();
    f.skinned = mesh;
  }
  auto* r = root.AddComponent<engine::MeshRenderer>(f.skinned, SharedLit());
  r->bones = bones;
  r->bindPoses = f.bindPoses;
}

void BuildEnemy(GameObject& root, const Kind& kind, const game::EnemyConfig& config) {
  const Figure& f = kind.figure;
  root.name = kind.name;
  std::vector<Transform*> bones = BuildBones(root, f, false);
  SkinFigure(root, f, bones);

  auto* body = root.AddComponent<engine::RigidBody>();
  body->mass = f.mass;
  body->freezeRotation = true;  // the enemy turns itself
  body->isKinematic = true;     // navigation mode; the start sequence sets it either way

  // The agent's size; the start sequence sets the rest.
  auto* agent = root.AddComponent<engine::NavAgent>();
  agent->radius = f.quadruped ? 0.35f : std::clamp(f.bodySize.x * 0.5f, 0.3f, 0.7f);
  agent->height = f.height;

  game::Enemy* enemy = kind.zombie ? root.AddComponent<game::Zombie>() : root.AddComponent<game::Enemy>();
  enemy->config = &config;
  enemy->id = kind.id;
  enemy->_item = &engine::Templates::Find(std::string(kind.name) + " Remains");

  // Hit colliders: fixed to the root (not to the swinging bones), so the body's compound
  // shape never changes while it walks.
  auto part = [&](const char* name, game::EnemyPart::BodyPart which) {
    GameObject* g = GameObject::Create(name, root.transform());
    auto* p = g->AddComponent<game::EnemyPart>();
    p->enemy = enemy;
    p->bodyPart = which;
    return std::pair(g, p);
  };
  auto [bodyObject, bodyPart] = part("Hit Body", game::EnemyPart::BodyPart::Body);
  auto* box = bodyObject->AddComponent<engine::BoxCollider>();
  box->size = f.bodySize;
  box->center = f.bodyCenter;
  auto [headObject, headPart] = part("Hit Head", game::EnemyPart::BodyPart::Head);
  auto* sphere = headObject->AddComponent<engine::SphereCollider>();
  sphere->radius = f.headRadius;
  sphere->center = f.headCenter;
  enemy->head = headPart;
  enemy->bodyParts = {bodyPart, headPart};

  // The obstacle finder: a trigger ahead of the figure from knee height up, so the ground
  // never sets it off but a crate or a fence does.
  GameObject* finder = GameObject::Create("Obstacle Finder", root.transform());
  auto* trigger = finder->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {f.bodySize.x, std::max(0.3f, f.height * 0.45f), 0.5f};
  trigger->center = {0.0f, f.height * 0.3f + 0.35f, -f.bodySize.z * 0.5f - 0.3f};

  GameObject* feet = GameObject::Create("Ground Checker", root.transform());
  feet->transform()->SetLocalPosition({0.0f, 0.05f, 0.0f});
  enemy->groundCheckerPoint = feet->transform();

  GameObject* attack = GameObject::Create("Attack Point", root.transform());
  attack->transform()->SetLocalPosition({f.pistol ? 0.3f : 0.0f, std::min(1.35f, f.height * 0.75f), -0.4f});
  enemy->AttackPoint = attack->transform();

  // The health bar: a dark back and the coloured fill, unlit so it reads at night.
  GameObject* cont = GameObject::Create("Health Bar", root.transform());
  cont->transform()->SetLocalPosition({0.0f, f.height + 0.35f, 0.0f});
  constexpr float kBarWidth = 0.8f, kBarHeight = 0.09f;
  static const engine::MeshPtr backMesh = MeshBuilder::Quad({kBarWidth + 0.04f, kBarHeight + 0.04f}, Color(0.05f, 0.05f, 0.05f, 1.0f));
  static const engine::MeshPtr fillMesh = MeshBuilder::Quad({kBarWidth, kBarHeight});
  GameObject* back = GameObject::Create("Back", cont->transform());
  back->transform()->SetLocalPosition({0.0f, 0.0f, 0.004f});
  back->AddComponent<engine::MeshRenderer>(backMesh, UnlitMaterial());
  GameObject* fill = GameObject::Create("Fill", cont->transform());
  fill->AddComponent<engine::MeshRenderer>(fillMesh, UnlitMaterial());
  auto* bar = cont->AddComponent<game::EnemyHealthBar>();
  bar->fill = fill->transform();
  bar->width = kBarWidth;
  cont->SetActive(false);  // shown at the first hit
  enemy->healthBar = bar;
  enemy->healthBarCont = cont;

  auto* animator = root.AddComponent<engine::Animator>();
  animator->AddState({.name = "Idle", .length = 1.0f, .outputs = {{"walk", 0.0f}, {"attack", 0.0f}}, .blendTime = 0.25f});
  animator->AddState({.name = "Walk", .length = 1.0f, .outputs = {{"walk", 1.0f}, {"attack", 0.0f}}, .blendTime = 0.25f});
  animator->AddState({.name = "Attack", .length = 1.0f, .outputs = {{"walk", 0.0f}, {"attack", 1.0f}}, .blendTime = 0.15f});
  animator->AddTransition({.from = "Idle", .to = "Attack", .parameter = "Attack", .value = true});
  animator->AddTransition({.from = "Walk", .to = "Attack", .parameter = "Attack", .value = true});
  animator->AddTransition({.from = "Attack", .to = "Idle", .parameter = "Attack", .value = false});
  animator->AddTransition({.from = "Idle", .to = "Walk", .parameter = "Move", .value = true});
  animator->AddTransition({.from = "Walk", .to = "Idle", .parameter = "Move", .value = false});
  enemy->_animator = animator;

  auto* pose = root.AddComponent<game::EnemyPose>();
  pose->animator = animator;
  pose->gait = f.quadruped ? game::EnemyPose::Gait::Quadruped : game::EnemyPose::Gait::Biped;
  pose->torso = bones[0];
  pose->head = bones[1];
  pose->armL = bones[2];
  pose->armR = bones[3];
  pose->legL = bones[4];
  pose->legR = bones[5];
  pose->cadence = f.cadence;
  pose->legSwing = f.legSwing;
  pose->armSwing = f.armSwing;
  pose->attackRaise = f.attackRaise;

  auto* ragdoll = root.AddComponent<game::RagdollBones>();
  ragdoll->Bones = bones;
  enemy->RagdollBones = ragdoll;

  if (f.pistol) {
    GameObject* muzzle = GameObject::Create("Muzzle", bones[3]);
    muzzle->transform()->SetLocalPositionAndRotation(f.muzzle, engine::EulerToQuaternion({180.0f, 0.0f, 0.0f}));
    auto* flash = muzzle->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::MuzzleFlash);
    auto* revolver = bones[3]->gameObject()->AddComponent<game::EnemyRevolver>();
    revolver->_shootPoint = muzzle->transform();
    revolver->_gunFireParticle = flash;
    revolver->tracer = &engine::Templates::Find("Bullet View");
    revolver->_hitParticle = &engine::Templates::Find("Bullet Hit");
    enemy->Revolver = revolver;
  }
  root.SetLayerRecursively(static_cast<int>(game::Layer::Enemy));
}

// The remains: the same figure, one body that can be grabbed and sold in an enemy-only
// sell zone.
void BuildRemains(GameObject& root, const Kind& kind, const game::EnemyConfig& config) {
  const Figure& f = kind.figure;
  root.SetLayer(game::Layer::Item);
  std::vector<Transform*> bones = BuildBones(root, f);
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = f.bodySize;
  box->center = f.bodyCenter;
  auto* body = root.AddComponent<engine::RigidBody>();
  body->mass = f.mass * 0.5f;  // light enough to drag
  body->angularDrag = 0.5f;
  body->interpolation = true;
  auto* outline = root.AddComponent<engine::Outline>();
  outline->OutlineWidth = 0.03f;
  outline->OutlineColor = config.outlineColor;
  auto* item = root.AddComponent<game::Item>();
  item->col.emplace_back(box);
  item->itemType = game::Item::ItemType::EnemyItem;
  item->sell = true;
  const game::EnemyData* data = config.Find(kind.id);
  item->price = data ? data->price : 0;
  item->itemName = std::string(kind.display) + " remains";
  item->tags = "Sells in the enemy-only sell zone";
  item->multiple = config.multiple;
  item->grabItem = config.grabItem;
  root.AddComponent<game::RagdollBones>()->Bones = bones;
}

}  // namespace

const std::vector<const char*>& EnemyTemplateNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> n;
    for (const Kind& k : Kinds()) n.push_back(k.name);
    return n;
  }();
  return names;
}

const char* EnemyTemplateName(EnemyType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(EnemyTemplateNames().size()) ? EnemyTemplateNames()[static_cast<size_t>(i)] : "";
}

void RegisterGuardTemplate(const std::vector<LootEntry>& roster) {
  struct Entry {
    const Kind* kind;
    int weight;
  };
  std::vector<Entry> entries;
  int total = 0;
  for (const LootEntry& e : roster) {
    const auto& kinds = Kinds();
    auto it = std::find_if(kinds.begin(), kinds.end(), [&e](const Kind& k) { return e.name == k.name; });
    if (it == kinds.end()) {
      engine::Log::Warning("buildings.json: guards: no enemy named '" + e.name + "'; it is left out");
      continue;
    }
    entries.push_back({&*it, e.weight});
    total += e.weight;
  }
  if (entries.empty()) return;
  const game::EnemyConfig& config = *g_enemyConfig;
  engine::Templates::Register("Building Guard", [entries, total, &config](GameObject& root) {
    int draw = engine::Random::Range(0, total);
    for (const Entry& e : entries) {
      if (draw < e.weight) return BuildEnemy(root, *e.kind, config);
      draw -= e.weight;
    }
  });
}

void RegisterEnemyTemplates(const game::EnemyConfig& config) {
  g_enemyConfig = &config;
  using engine::Templates;
  game::Enemy::RegisterDump();
  for (const Kind& kind : Kinds()) {
    Templates::Register(std::string(kind.name) + " Remains", [&kind, &config](GameObject& root) { BuildRemains(root, kind, config); });
    Templates::Register(kind.name, [&kind, &config](GameObject& root) { BuildEnemy(root, kind, config); });
  }
}

}  // namespace content
