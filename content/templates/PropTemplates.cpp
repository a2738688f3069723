/*
 * Builds the scenery as named engine templates. RegisterPropTemplates gives Prop a name, a mesh
 * function, a palette function and a list of boxes; Prop wraps them in a builder that puts a
 * renderer, colliders, navigation parts and a RandomMaterialApplier on the root it is given. The
 * mesh and palette functions keep their result in a function-local static, so the first call does
 * the work and later ones hand out the same objects. The two name lists near the end repeat
 * registered names by hand, so a renamed or removed prop must be changed in both places.
 */
#include "content/templates/PropTemplates.h"

#include <functional>
#include <memory>

#include "content/templates/Shapes.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/core/GameLayers.h"
#include "game/world/RandomMaterialApplier.h"

namespace content {
using engine::GameObject;

namespace {

// Tints over the vertex colours: a few per kind of prop, shared by every copy.
std::vector<engine::MaterialPtr> Tints(std::initializer_list<Color> colours) {
  // Every call makes new materials. The sharing comes from Natural and Timber, which each keep one
  // result in a static; calling Tints from a builder would give every copy its own set.
  std::vector<engine::MaterialPtr> out;
  for (const Color& c : colours) {
    auto m = engine::Material::Create("Lit");
    m->name = "Prop Tint";
    m->SetColor(c);
    out.push_back(m);
  }
  return out;
}
// Prop takes this function rather than its vector, so no material is created until a builder calls
// it. The returned reference stays valid for the rest of the program.
const std::vector<engine::MaterialPtr>& Natural() {
  static const auto tints = Tints({Color(1.0f), Color(0.86f, 0.92f, 0.78f, 1.0f), Color(1.0f, 0.9f, 0.74f, 1.0f)});
  return tints;
}
const std::vector<engine::MaterialPtr>& Timber() {
  static const auto tints = Tints({Color(1.0f), Color(0.8f, 0.78f, 0.76f, 1.0f), Color(1.0f, 0.92f, 0.82f, 1.0f)});
  return tints;
}

// Renames the mesh `m` points to, not a copy, and returns the same pointer so the call fits inside
// a static's initialiser. Pass a freshly merged mesh, or the new name shows up for its other
// users.
MeshPtr Named(MeshPtr m, const char* name) {
  m->name = name;
  return m;
}

MeshPtr RockMesh() {
  static const MeshPtr m = Named(MeshBuilder::Merge({At(MeshBuilder::Sphere(0.9f, 6, 4, Rgb(126, 120, 112)), {0, 0.4f, 0}),
                                                     At(MeshBuilder::Sphere(0.55f, 5, 3, Rgb(110, 106, 100)), {0.7f, 0.25f, 0.3f})}),
                                 "Rock");
  return m;
}
MeshPtr BushMesh() {
  static const MeshPtr m = Named(MeshBuilder::Merge({At(MeshBuilder::Sphere(0.8f, 6, 4, Rgb(84, 120, 60)), {0, 0.6f, 0}),
                                                     At(MeshBuilder::Sphere(0.6f, 6, 4, Rgb(96, 132, 66)), {0.6f, 0.45f, 0.2f}),
                                                     At(MeshBuilder::Sphere(0.5f, 6, 4, Rgb(76, 110, 56)), {-0.5f, 0.4f, -0.3f})}),
                                 "Bush");
  return m;
}
MeshPtr FenceMesh() {
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> p;
    const Color wood = Rgb(130, 100, 70);
    // Boxes are placed by their centres: a post 1.3 tall at y 0.65 stands from 0 to 1.3, the
    // height of the fence's collider. The rails below are 4.2 long and end at 2.1, just past the
    // posts' outer faces at 2.07.
    for (float x : {-2.0f, 0.0f, 2.0f}) p.push_back(At(MeshBuilder::Box({0.14f, 1.3f, 0.14f}, wood), {x, 0.65f, 0}));
    for (float y : {0.45f, 0.95f}) p.push_back(At(MeshBuilder::Box({4.2f, 0.12f, 0.05f}, wood), {0, y, 0.08f}));
    return Named(MeshBuilder::Merge(p), "Fence");
  }();
  return m;
}
MeshPtr CratePileMesh() {
  static const MeshPtr m = [] {
    const Color c = Rgb(146, 104, 60), band = Rgb(110, 74, 40);
    std::vector<MeshBuilder::Part> p;
    // The crates are 0.8 cubes, so the lower two stand on the ground with centres at 0.4 and the
    // third, centred at 1.2, rests on them. The bands are 0.82 wide and stand out 0.01 on four
    // sides, which keeps their faces from flickering against the wood.
    for (const Vector3& at : {Vector3(0, 0.4f, 0), Vector3(0.85f, 0.4f, 0.1f), Vector3(0.4f, 1.2f, 0.05f)}) {
      p.push_back(At(MeshBuilder::Box(Vector3(0.8f), c), at));
      p.push_back(At(MeshBuilder::Box({0.82f, 0.1f, 0.82f}, band), at + Vector3(0, 0.25f, 0)));
    }
    p.push_back(At(MeshBuilder::Cylinder(0.35f, 0.9f, 8, Rgb(120, 80, 50)), {-0.8f, 0.45f, 0.3f}));  // a barrel
    return Named(MeshBuilder::Merge(p), "Crate Pile");
  }();
  return m;
}
MeshPtr SignMesh() {
  static const MeshPtr m = Named(MeshBuilder::Merge({At(MeshBuilder::Box({0.12f, 2.2f, 0.12f}, Rgb(100, 76, 52)), {0, 1.1f, 0}),
                                                     At(MeshBuilder::Box({1.4f, 0.45f, 0.06f}, Rgb(196, 170, 120)), {0.3f, 1.9f, 0}),
                                                     At(MeshBuilder::Box({1.2f, 0.1f, 0.07f}, Rgb(80, 60, 40)), {0.3f, 1.9f, 0})}),
                                 "Sign Post");
  return m;
}
MeshPtr PineMesh() {
  static const MeshPtr m = Named(MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.3f, 3.0f, 6, Rgb(92, 66, 44)), {0, 1.5f, 0}),
                                                     At(MeshBuilder::Cone(2.4f, 4.5f, 7, Rgb(46, 92, 58)), {0, 4.6f, 0}),
                                                     At(MeshBuilder::Cone(1.8f, 3.6f, 7, Rgb(52, 100, 62)), {0, 6.8f, 0})}),
                                 "Pine Tree");
  return m;
}
MeshPtr OakMesh() {
  static const MeshPtr m = Named(MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.4f, 3.4f, 6, Rgb(96, 70, 46)), {0, 1.7f, 0}),
                                                     At(MeshBuilder::Sphere(2.6f, 7, 5, Rgb(82, 126, 58)), {0, 4.8f, 0}),
                                                     At(MeshBuilder::Sphere(1.8f, 7, 5, Rgb(90, 134, 62)), {1.4f, 4.0f, 0.6f})}),
                                 "Oak Tree");
  return m;
}
MeshPtr DeadTreeMesh() {
  static const MeshPtr m = [] {
    const Color bark = Rgb(104, 90, 78);
    std::vector<MeshBuilder::Part> p{At(MeshBuilder::Cylinder(0.3f, 5.0f, 6, bark), {0, 2.5f, 0})};
    p.push_back(At(MeshBuilder::Cylinder(0.12f, 2.2f, 5, bark), {0.7f, 4.0f, 0}, {0, 0, -40}));
    p.push_back(At(MeshBuilder::Cylinder(0.1f, 1.8f, 5, bark), {-0.6f, 3.2f, 0.2f}, {10, 0, 45}));
    return Named(MeshBuilder::Merge(p), "Dead Tree");
  }();
  return m;
}
MeshPtr WindmillMesh() {
  static const MeshPtr m = [] {
    const Color steel = Rgb(120, 124, 128), wood = Rgb(120, 92, 64);
    std::vector<MeshBuilder::Part> p;
    for (float x : {-0.9f, 0.9f})
      for (float z : {-0.9f, 0.9f}) p.push_back(At(MeshBuilder::Box({0.12f, 9.0f, 0.12f}, wood), {x * 0.6f, 4.5f, z * 0.6f},
                                                   {z * 4.0f, 0, -x * 4.0f}));
    for (float y : {3.0f, 6.0f}) p.push_back(At(MeshBuilder::Box({1.6f - y * 0.1f, 0.08f, 1.6f - y * 0.1f}, wood), {0, y, 0}));
    p.push_back(At(MeshBuilder::Cylinder(0.25f, 0.8f, 8, steel), {0, 9.2f, 0.2f}, {90, 0, 0}));
    // Twelve steps of 30 degrees close a full turn, so the step must change with the count. Each
    // blade is centred on the hub and reaches to both sides of it.
    for (int k = 0; k < 12; ++k)
      p.push_back(At(MeshBuilder::Box({0.18f, 1.9f, 0.03f}, steel), {0, 9.2f, 0.65f}, {0, 0, float(k) * 30.0f}));
    p.push_back(At(MeshBuilder::Box({0.05f, 0.9f, 1.8f}, steel), {0, 9.2f, -1.2f}));  // the tail vane
    p.push_back(At(MeshBuilder::Cylinder(1.2f, 0.8f, 10, wood), {2.0f, 0.4f, 0}));    // the tank below
    return Named(MeshBuilder::Merge(p), "Windmill");
  }();
  return m;
}
MeshPtr WagonMesh() {
  static const MeshPtr m = [] {
    const Color wood = Rgb(118, 86, 58), dark = Rgb(70, 54, 42), canvas = Rgb(206, 196, 170);
    std::vector<MeshBuilder::Part> p;
    p.push_back(At(MeshBuilder::Box({1.6f, 0.5f, 3.6f}, wood), {0, 0.75f, 0}, {0, 0, 12}));  // the bed, tipped
    // An unturned cylinder has its axis along y, so 90 degrees about z stand these wheels upright.
    // The loose wheel below has no rotation and lies flat, from y 0.01 to 0.11.
    p.push_back(At(MeshBuilder::Cylinder(0.6f, 0.1f, 10, dark), {0.85f, 0.6f, 1.2f}, {0, 0, 90}));
    p.push_back(At(MeshBuilder::Cylinder(0.6f, 0.1f, 10, dark), {0.85f, 0.6f, -1.2f}, {0, 0, 90}));
    p.push_back(At(MeshBuilder::Cylinder(0.6f, 0.1f, 10, dark), {-1.6f, 0.06f, 0.4f}));  // a wheel on the ground
    p.push_back(At(MeshBuilder::Box({1.7f, 0.06f, 2.2f}, canvas), {-0.1f, 1.9f, -0.4f}, {20, 0, 30}));
    for (float z : {-1.2f, 0.0f, 1.2f}) p.push_back(At(MeshBuilder::Box({0.06f, 1.4f, 0.06f}, wood), {0.5f, 1.5f, z}, {0, 0, 18}));
    p.push_back(At(MeshBuilder::Box({0.1f, 0.1f, 2.4f}, wood), {0.2f, 0.2f, 2.8f}, {0, 20, 0}));  // the tongue
    return Named(MeshBuilder::Merge(p), "Wrecked Wagon");
  }();
  return m;
}

// A prop: its mesh on the root, a tint drawn from `tints`, and solid boxes (if any).
void Prop(const char* name, std::function<MeshPtr()> mesh, const std::vector<engine::MaterialPtr>& (*tints)(),
          std::vector<std::pair<Vector3, Vector3>> boxes, bool overFence = false) {
  // Captured by value, so the builder does not depend on Prop's parameters once Prop has returned.
  // mesh() and tints() run inside it, yet the copies still share their results through the
  // statics.
  engine::Templates::Register(name, [mesh, tints, boxes, overFence](GameObject& root) {
    auto* renderer = root.AddComponent<engine::MeshRenderer>(mesh(), SharedLit());
    // An empty list adds no collider and, by the check further down, no NavMeshSource, so there is
    // nothing to bump into. The Bush is built this way.
    for (const auto& [center, size] : boxes) {
      auto* box = root.AddComponent<engine::BoxCollider>();
      box->center = center;
      box->size = size;
    }
    root.SetLayer(game::Layer::Ground);
    // What stands in the way is an edge of the navigation mesh; a fence can be jumped.
    if (!boxes.empty()) root.AddComponent<engine::NavMeshSource>();
    if (overFence) {
      auto* link = root.AddComponent<engine::OffMeshLink>();
      // The two ends lie on either side of the fence's collider, which spans z -0.035 to 0.115:
      // the start clears it by 0.965, the end by 0.985. If that box gets thicker, move these
      // points out too.
      link->startPoint = {0.0f, 0.0f, -1.0f};
      link->endPoint = {0.0f, 0.0f, 1.1f};
    }
    auto* paint = root.AddComponent<game::RandomMaterialApplier>();
    paint->availableMaterials = tints();
    paint->targetRenderers.emplace_back(renderer);
  });
}

}  // namespace

const std::vector<const char*>& SmallPropTemplateNames() {
  static const std::vector<const char*> names{"Rock", "Bush", "Fence", "Crate Pile", "Sign Post"};
  return names;
}
const std::vector<const char*>& BigPropTemplateNames() {
  static const std::vector<const char*> names{"Pine Tree", "Oak Tree", "Dead Tree", "Windmill", "Wrecked Wagon"};
  return names;
}

void RegisterPropTemplates() {
  engine::Templates::Register("Props Container", [](GameObject&) {});
  // Each pair is a centre and a full size in the prop's own space. This box runs from x -0.8 to
  // 1.2, off centre to take in the smaller stone.
  Prop("Rock", RockMesh, Natural, {{{0.2f, 0.4f, 0.1f}, {2.0f, 0.8f, 1.8f}}});
  Prop("Bush", BushMesh, Natural, {});
  Prop("Fence", FenceMesh, Timber, {{{0, 0.65f, 0.04f}, {4.2f, 1.3f, 0.15f}}}, true);
  Prop("Crate Pile", CratePileMesh, Timber, {{{0.2f, 0.8f, 0.05f}, {2.5f, 1.6f, 0.9f}}});
  Prop("Sign Post", SignMesh, Timber, {{{0, 1.1f, 0}, {0.15f, 2.2f, 0.15f}}});
  // Of a living tree only the trunk is solid: this box is as tall as the pine's 3.0 trunk, and the
  // cones above it have no collider.
  Prop("Pine Tree", PineMesh, Natural, {{{0, 1.5f, 0}, {0.6f, 3.0f, 0.6f}}});
  Prop("Oak Tree", OakMesh, Natural, {{{0, 1.7f, 0}, {0.8f, 3.4f, 0.8f}}});
  Prop("Dead Tree", DeadTreeMesh, Timber, {{{0, 2.5f, 0}, {0.6f, 5.0f, 0.6f}}});
  // Two boxes: the tower as one block, so nothing passes between its legs, and the tank beside it
  // at x 2.0.
  Prop("Windmill", WindmillMesh, Timber, {{{0, 4.5f, 0}, {1.6f, 9.0f, 1.6f}}, {{2.0f, 0.4f, 0}, {2.4f, 0.8f, 2.4f}}});
  Prop("Wrecked Wagon", WagonMesh, Timber, {{{0, 0.8f, 0}, {1.8f, 1.2f, 3.6f}}});
}

}  // namespace content
