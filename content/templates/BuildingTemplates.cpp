#include "content/templates/BuildingTemplates.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/templates/Blocks.h"
#include "content/templates/ChimneySmoke.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "game/world/Building.h"
#include "game/world/RandomMaterialApplier.h"

namespace content {
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kFloor = 0.3f;   // the floor's top above the template's origin
constexpr float kWall = 0.2f;    // wall thickness
constexpr float kDoorTop = 2.3f;
constexpr float kPi = 3.14159265f;

// What one building template is made of, built once and shared by all its copies.
struct Shape {
  MeshPtr mesh;
  std::shared_ptr<engine::CollisionMesh> collision;
  std::vector<Vector3> items, enemies;
  std::vector<Vector3> fires;  // flames while it burns (the first one carries the light)
  std::vector<Vector3> chimneys;  // where smoke leaves a chimney
  // Ladders for the navigation mesh: from the ground up onto a roof or a deck.
  std::vector<std::pair<Vector3, Vector3>> links;
  // What the building stands on (x and z) and the outer edge of its front steps; no steps:
  // no ramp when it is seated on falling ground.
  engine::Vector2 footMin{0.0f}, footMax{0.0f};
  std::optional<Vector3> door;
};

// A few paints for the walls, shared by every building: copies with the same paint still
// draw in one call.
const std::vector<engine::MaterialPtr>& Paints() {
  static const std::vector<engine::MaterialPtr> paints = [] {
    std::vector<engine::MaterialPtr> out;
    for (const Color& c : {Color(1.0f), Color(0.93f, 0.88f, 0.80f, 1.0f), Color(0.85f, 0.90f, 0.95f, 1.0f)}) {
      auto m = engine::Material::Create("Lit");
      m->name = "Paint";
      m->SetColor(c);
      out.push_back(m);
    }
    return out;
  }();
  return paints;
}

// A plinth under the floor reaching well down into the ground: seated on the highest ground
// under it, a building on a slope shows its plinth down to the lowest.
constexpr float kPlinthDepth = 8.0f;
void Plinth(Blocks& b, Shape& s, float w, float d, const Color& c) {
  b.Box({0, kFloor - kPlinthDepth * 0.5f, 0}, {w, kPlinthDepth, d}, c);
  s.footMin = {-w * 0.5f, -d * 0.5f};
  s.footMax = {w * 0.5f, d * 0.5f};
}

// The floor slab, front steps and, if asked, a porch with its roof on posts.
void Base(Blocks& b, Shape& s, float w, float d, const Color& wood, bool porch) {
  Plinth(b, s, w, d, Rgb(118, 104, 90));
  b.Box({0, kFloor - 0.03f, 0}, {w - 0.1f, 0.06f, d - 0.1f}, wood, false);
  const float front = d * 0.5f + (porch ? 1.8f : 0.0f);
  if (porch) {
    b.Box({0, kFloor - 0.6f, d * 0.5f + 0.9f}, {w, 1.2f, 1.8f}, wood);
    for (float x : {-w * 0.5f + 0.15f, w * 0.5f - 0.15f, -1.4f, 1.4f})
      b.Box({x, kFloor + 1.3f, front - 0.15f}, {0.14f, 2.6f, 0.14f}, Rgb(96, 70, 48));
    b.Box({0, kFloor + 2.65f, d * 0.5f + 0.9f}, {w + 0.3f, 0.1f, 2.1f}, Rgb(90, 74, 62), true, {-8, 0, 0});
  }
  // Two steps up to the floor.
  b.Box({0, 0.1f, front + 0.3f}, {2.2f, 0.2f, 0.6f}, wood);
  b.Box({0, 0.0f, front + 0.85f}, {2.2f, 0.1f, 0.5f}, wood);
  s.door = Vector3(0.0f, 0.0f, front + 1.1f);
  if (porch) s.footMax.y = front;
}

// Four walls with a front doorway (and a back one), windows, over the floor.
void Walls(Blocks& b, float w, float d, float h, const Color& c, float doorWidth = 1.5f, bool backDoor = true) {
  const float hw = w * 0.5f, hd = d * 0.5f;
  std::vector<Blocks::Opening> front{{-doorWidth * 0.5f, doorWidth * 0.5f, 0.0f, kDoorTop}};
  if (w > 6.0f) {
    front.push_back({-hw + 0.8f, -hw + 2.0f, 0.9f, 2.0f});
    front.push_back({hw - 2.0f, hw - 0.8f, 0.9f, 2.0f});
  }
  b.Wall(true, hd - kWall * 0.5f, -hw, hw, kFloor, h, kWall, c, front);
  std::vector<Blocks::Opening> back;
  if (backDoor) back.push_back({-0.6f, 0.6f, 0.0f, kDoorTop});
  b.Wall(true, -hd + kWall * 0.5f, -hw, hw, kFloor, h, kWall, c, back);
  std::vector<Blocks::Opening> side;
  for (float z = -hd + 1.5f; z + 1.1f < hd - 1.0f; z += 3.0f) side.push_back({z, z + 1.1f, 1.0f, 2.0f});
  b.Wall(false, -hw + kWall * 0.5f, -hd + kWall, hd - kWall, kFloor, h, kWall, c, side);
  b.Wall(false, hw - kWall * 0.5f, -hd + kWall, hd - kWall, kFloor, h, kWall, c, side);
  // An open door leaf swung in beside the doorway, and dark window panes.
  b.Box({doorWidth * 0.5f + 0.05f, kFloor + kDoorTop * 0.5f, hd - 0.8f}, {0.06f, kDoorTop - 0.05f, doorWidth * 0.95f},
        Rgb(104, 70, 44), false);
}

// A pitched roof over the walls: two slopes meeting along z, gables filled.
void GableRoof(Blocks& b, float w, float d, float h, float pitch, const Color& roof, const Color& gable) {
  const float hw = w * 0.5f + 0.35f;
  const float rise = std::tan(pitch * kPi / 180.0f) * hw;
  const float slope = hw / std::cos(pitch * kPi / 180.0f);
  const float top = kFloor + h;
  for (float s : {-1.0f, 1.0f})
    b.Box({s * hw * 0.5f, top + rise * 0.5f + 0.1f, 0}, {slope + 0.1f, 0.14f, d + 0.6f}, roof, true, {0, 0, -s * pitch});
  // The gables: stacked boards narrowing up to the ridge.
  for (float z : {d * 0.5f - kWall * 0.5f, -d * 0.5f + kWall * 0.5f})
    for (int k = 0; k < 4; ++k) {
      const float t = (float(k) + 0.5f) / 4.0f;
      b.Box({0, top + rise * t, z}, {(w - 0.1f) * (1.0f - t), rise / 4.0f + 0.02f, kWall}, gable, false);
    }
}

// A flat roof with a parapet, to stand on (a ladder leads up at the back).
void FlatRoof(Blocks& b, float w, float d, float h, const Color& roof, const Color& trim) {
  const float top = kFloor + h;
  b.Box({0, top + 0.1f, 0}, {w + 0.2f, 0.2f, d + 0.2f}, roof);
  for (float s : {-1.0f, 1.0f}) {
    b.Box({s * (w * 0.5f), top + 0.45f, 0}, {0.15f, 0.5f, d + 0.2f}, trim);
    b.Box({0, top + 0.45f, s * (d * 0.5f)}, {w + 0.2f, 0.5f, 0.15f}, trim);
  }
}

// A ladder up the back wall to the roof: rails and rungs drawn, and the rungs solid enough
// to climb as steps.
void Ladder(Blocks& b, float x, float z, float h) {
  const Color wood = Rgb(110, 80, 52);
  for (float dx : {-0.25f, 0.25f}) b.Box({x + dx, h * 0.5f, z}, {0.06f, h + 0.6f, 0.06f}, wood, false);
  for (float y = 0.3f; y < h; y += 0.35f) b.Box({x, y, z}, {0.5f, 0.05f, 0.08f}, wood, false);
}

// The false front of a store on main street: a tall board over the front wall with the
// building's colour band, so a row of them reads as a town.
void FalseFront(Blocks& b, float w, float d, float h, float extra, const Color& c, const Color& band) {
  b.Box({0, kFloor + h + extra * 0.5f, d * 0.5f + 0.05f}, {w + 0.4f, extra, 0.15f}, c, false);
  b.Box({0, kFloor + h + extra * 0.55f, d * 0.5f + 0.14f}, {w * 0.7f, extra * 0.35f, 0.04f}, band, false);
}

// Furniture: a table (item points on top), a bench, shelves, a counter, crates.
void Table(Blocks& b, Shape& s, const Vector3& at, float w = 1.4f) {
  const Color wood = Rgb(124, 88, 56);
  b.Box(at + Vector3(0, 0.75f, 0), {w, 0.06f, 0.8f}, wood);
  for (float x : {-w * 0.5f + 0.08f, w * 0.5f - 0.08f})
    for (float z : {-0.32f, 0.32f}) b.Box(at + Vector3(x, 0.37f, z), {0.07f, 0.74f, 0.07f}, wood, false);
  s.items.push_back(at + Vector3(-w * 0.25f, 0.8f, 0));
  s.items.push_back(at + Vector3(w * 0.25f, 0.8f, 0));
}
void Shelf(Blocks& b, Shape& s, const Vector3& at, float len, bool alongX) {
  const Color wood = Rgb(110, 78, 50);
  const Vector3 size = alongX ? Vector3(len, 0.05f, 0.45f) : Vector3(0.45f, 0.05f, len);
  for (float y : {0.5f, 1.1f, 1.7f}) b.Box(at + Vector3(0, y, 0), size, wood);
  b.Box(at + Vector3(0, 0.9f, 0) + (alongX ? Vector3(0, 0, -0.2f) : Vector3(-0.2f, 0, 0)),
        alongX ? Vector3(len, 1.8f, 0.04f) : Vector3(0.04f, 1.8f, len), Rgb(90, 64, 42));
  for (float y : {0.55f, 1.15f}) s.items.push_back(at + Vector3(0, y, 0));
}
void Counter(Blocks& b, const Vector3& at, float len, bool alongX) {
  b.Box(at + Vector3(0, 0.55f, 0), alongX ? Vector3(len, 1.1f, 0.6f) : Vector3(0.6f, 1.1f, len), Rgb(104, 72, 48));
  b.Box(at + Vector3(0, 1.12f, 0), alongX ? Vector3(len + 0.1f, 0.05f, 0.7f) : Vector3(0.7f, 0.05f, len + 0.1f),
        Rgb(140, 100, 64));
}
void CrateStack(Blocks& b, Shape& s, const Vector3& at) {
  const Color c = Rgb(146, 104, 60);
  b.Box(at + Vector3(0, 0.35f, 0), Vector3(0.7f), c);
  b.Box(at + Vector3(0.75f, 0.35f, 0.1f), Vector3(0.7f), c);
  b.Box(at + Vector3(0.3f, 1.05f, 0.05f), Vector3(0.7f), c);
  s.items.push_back(at + Vector3(0.75f, 0.75f, 0.1f));
  s.items.push_back(at + Vector3(-0.5f, 0.05f, 0.6f));
}

// Turns everything about the vertical axis: the event buildings, which stand unturned, face
// the track from the side they are authored for.
void Turn(Blocks& b, Shape& s, float yaw) {
  const Matrix4 m = MeshBuilder::Place(Vector3(0.0f), {0, yaw, 0});
  auto turn = [&m](Vector3& p) { p = Vector3(m * engine::Vector4(p, 1.0f)); };
  for (MeshBuilder::Part& part : b.parts) part.transform = m * part.transform;
  for (Blocks::Solid& solid : b.solids) {
    turn(solid.center);
    solid.degrees.y += yaw;
  }
  for (auto* list : {&s.items, &s.enemies, &s.fires})
    for (Vector3& p : *list) turn(p);
  for (auto& [from, to] : s.links) {
    turn(from);
    turn(to);
  }
}

Shape Finish(Blocks& b, Shape s, const char* name) {
  s.mesh = b.Build(name);
  s.collision = b.Collision();
  return s;
}

// ---- the buildings along the line -------------------------------------------------------

Shape Farmhouse() {
  Blocks b;
  Shape s;
  const float w = 8.0f, d = 7.0f, h = 2.8f;
  Base(b, s, w, d, Rgb(128, 96, 66), true);
  Walls(b, w, d, h, Rgb(206, 190, 160));
  GableRoof(b, w, d, h, 32.0f, Rgb(110, 60, 48), Rgb(196, 180, 150));
  const Vector3 f(0, kFloor, 0);
  Table(b, s, f + Vector3(-2.0f, 0, 0.5f));
  Shelf(b, s, f + Vector3(3.5f, 0, -1.5f), 1.6f, false);
  b.Box(f + Vector3(-2.6f, 0.25f, -2.3f), {1.8f, 0.5f, 1.2f}, Rgb(150, 120, 96));  // a bed
  b.Box(f + Vector3(1.5f, 0.6f, -3.0f), {1.0f, 1.2f, 0.6f}, Rgb(60, 56, 54));      // the stove
  // Its flue up through the roof (over the stove, the roof is at about 4.7).
  b.Box(f + Vector3(1.5f, 3.3f, -3.0f), {0.5f, 4.2f, 0.5f}, Rgb(132, 84, 70), false);
  b.Box(f + Vector3(1.5f, 5.45f, -3.0f), {0.62f, 0.15f, 0.62f}, Rgb(70, 62, 58), false);
  s.chimneys.push_back(f + Vector3(1.5f, 5.6f, -3.0f));
  s.items.push_back(f + Vector3(-2.6f, 0.55f, -2.3f));
  s.items.push_back(f + Vector3(0.5f, 0.05f, -1.0f));
  s.enemies = {f + Vector3(1.0f, 0, 1.0f), f + Vector3(-1.0f, 0, -1.5f), Vector3(2.5f, 0, d * 0.5f + 3.2f)};
  s.fires = {f + Vector3(0, 0.3f, 0), f + Vector3(-2.5f, 0.3f, -1.5f), f + Vector3(2.5f, 0.3f, 1.5f)};
  return Finish(b, s, "Farmhouse");
}

Shape Barn() {
  Blocks b;
  Shape s;
  const float w = 10.0f, d = 12.0f, h = 4.2f;
  Base(b, s, w, d, Rgb(120, 92, 64), false);
  Walls(b, w, d, h, Rgb(156, 52, 42), 3.6f, true);
  GableRoof(b, w, d, h, 38.0f, Rgb(80, 74, 70), Rgb(150, 48, 40));
  // The hay loft over the back half, reached by a ramp of stairs along the left wall.
  const Vector3 f(0, kFloor, 0);
  b.Box(f + Vector3(0, 2.6f, -3.0f), {w - 0.4f, 0.15f, 5.6f}, Rgb(130, 98, 66));
  for (int k = 0; k < 8; ++k)
    b.Box(f + Vector3(-4.2f, 0.16f + 0.32f * float(k), 2.6f - 0.45f * float(k)), {1.0f, 0.32f, 0.45f}, Rgb(120, 90, 60));
  for (float x : {-2.0f, 1.0f, 3.2f}) b.Box(f + Vector3(x, 3.1f, -4.0f), {1.4f, 0.8f, 1.0f}, Rgb(214, 186, 96));  // hay
  b.Box(f + Vector3(2.5f, 0.5f, 2.5f), {1.2f, 1.0f, 1.2f}, Rgb(214, 186, 96));
  for (float z : {-2.0f, 2.0f}) b.Box(f + Vector3(4.0f, 0.6f, z), {1.4f, 1.2f, 0.1f}, Rgb(110, 80, 52));  // stalls
  CrateStack(b, s, f + Vector3(-3.0f, 0, -1.0f));
  s.items.push_back(f + Vector3(-1.0f, 2.7f, -2.0f));
  s.items.push_back(f + Vector3(2.0f, 2.7f, -3.5f));
  s.items.push_back(f + Vector3(2.5f, 1.05f, 2.5f));
  s.items.push_back(f + Vector3(4.3f, 0.05f, 0.0f));
  s.enemies = {f + Vector3(0, 0, 1.0f), f + Vector3(1.0f, 2.75f, -3.0f), f + Vector3(-1.5f, 0, -3.0f), Vector3(4.0f, 0, 7.5f)};
  s.fires = {f + Vector3(0, 0.3f, 0), f + Vector3(2.5f, 1.2f, 2.5f), f + Vector3(-2.0f, 3.4f, -4.0f), f + Vector3(3.0f, 0.3f, -4.0f)};
  return Finish(b, s, "Barn");
}

Shape Church() {
  Blocks b;
  Shape s;
  const float w = 7.0f, d = 11.0f, h = 4.0f;
  Base(b, s, w, d, Rgb(130, 110, 88), false);
  Walls(b, w, d, h, Rgb(236, 232, 222), 1.8f, false);
  GableRoof(b, w, d, h, 42.0f, Rgb(70, 74, 86), Rgb(232, 228, 218));
  // The steeple over the door and its cross.
  const float top = kFloor + h;
  b.Box({0, top + 2.4f, d * 0.5f - 1.0f}, {2.0f, 4.8f, 2.0f}, Rgb(236, 232, 222));
  b.Mesh(MeshBuilder::Cone(1.6f, 3.2f, 4, Rgb(70, 74, 86)), {0, top + 6.4f, d * 0.5f - 1.0f}, {0, 45, 0});
  b.Box({0, top + 8.6f, d * 0.5f - 1.0f}, {0.12f, 1.2f, 0.12f}, Rgb(60, 56, 52), false);
  b.Box({0, top + 8.8f, d * 0.5f - 1.0f}, {0.6f, 0.12f, 0.12f}, Rgb(60, 56, 52), false);
  const Vector3 f(0, kFloor, 0);
  for (float z = -1.0f; z < 3.5f; z += 1.4f)
    for (float x : {-1.8f, 1.8f}) b.Box(f + Vector3(x, 0.25f, z), {2.2f, 0.5f, 0.4f}, Rgb(120, 86, 56));  // pews
  b.Box(f + Vector3(0, 0.55f, -4.2f), {1.6f, 1.1f, 0.8f}, Rgb(150, 110, 70));  // the altar
  s.items = {f + Vector3(0, 1.15f, -4.2f), f + Vector3(-1.8f, 0.55f, 0.4f), f + Vector3(1.8f, 0.55f, 1.8f),
             f + Vector3(-2.8f, 0.05f, -3.5f), f + Vector3(2.8f, 0.05f, -3.5f)};
  s.enemies = {f + Vector3(0, 0, 0.5f), f + Vector3(0, 0, -3.0f), Vector3(-2.5f, 0, d * 0.5f + 2.0f)};
  s.fires = {f + Vector3(0, 0.3f, -2.0f), f + Vector3(0, 0.3f, 2.0f), Vector3(0, top + 1.5f, 0)};
  return Finish(b, s, "Church");
}

// The three stores of main street share a plan: a flat roof with a ladder at the back, a
// false front and a porch.
Shape Store(const char* name, const Color& wall, const Color& band, const std::function<void(Blocks&, Shape&)>& inside) {
  Blocks b;
  Shape s;
  const float w = 7.0f, d = 9.0f, h = 3.2f;
  Base(b, s, w, d, Rgb(126, 96, 66), true);
  Walls(b, w, d, h, wall);
  FlatRoof(b, w, d, h, Rgb(92, 84, 78), Color(wall.r * 0.85f, wall.g * 0.85f, wall.b * 0.85f, 1.0f));
  FalseFront(b, w, d, h, 1.8f, wall, band);
  Ladder(b, 2.2f, -d * 0.5f - 0.2f, kFloor + h + 0.3f);
  s.links.push_back({{2.2f, 0.0f, -d * 0.5f - 0.9f}, {2.2f, kFloor + h + 0.2f, -d * 0.5f + 0.8f}});
  // A stove pipe's stack on the roof, at the back away from the ladder.
  b.Box({-2.4f, kFloor + h + 0.8f, -d * 0.5f + 1.0f}, {0.45f, 1.6f, 0.45f}, Rgb(128, 82, 68), false);
  b.Box({-2.4f, kFloor + h + 1.65f, -d * 0.5f + 1.0f}, {0.56f, 0.12f, 0.56f}, Rgb(70, 62, 58), false);
  s.chimneys.push_back({-2.4f, kFloor + h + 1.75f, -d * 0.5f + 1.0f});
  inside(b, s);
  s.enemies.push_back(Vector3(-2.0f, kFloor, d * 0.5f + 1.0f));  // on the porch
  s.enemies.push_back(Vector3(0.0f, kFloor + h + 0.2f, -1.0f));  // on the roof
  s.fires = {Vector3(0, kFloor + 0.3f, 0), Vector3(-2.0f, kFloor + 0.3f, -2.5f), Vector3(2.0f, kFloor + h + 0.5f, 1.0f)};
  return Finish(b, s, name);
}

Shape GeneralStore() {
  return Store("General Store", Rgb(190, 160, 110), Rgb(60, 96, 70), [](Blocks& b, Shape& s) {
    const Vector3 f(0, kFloor, 0);
    Counter(b, f + Vector3(0, 0, -1.0f), 3.6f, true);
    Shelf(b, s, f + Vector3(0, 0, -4.0f), 5.0f, true);
    Shelf(b, s, f + Vector3(-3.0f, 0, 1.0f), 3.0f, false);
    CrateStack(b, s, f + Vector3(1.8f, 0, 2.5f));
    s.items.push_back(f + Vector3(1.0f, 1.2f, -1.0f));
    s.enemies.push_back(f + Vector3(0.5f, 0, -2.6f));
  });
}

Shape Bank() {
  return Store("Bank", Rgb(176, 170, 160), Rgb(150, 120, 40), [](Blocks& b, Shape& s) {
    const Vector3 f(0, kFloor, 0);
    Counter(b, f + Vector3(0, 0, 0.0f), 6.4f, true);
    for (float x : {-2.0f, 0.0f, 2.0f}) b.Box(f + Vector3(x, 1.7f, 0.0f), {0.05f, 1.1f, 0.05f}, Rgb(180, 150, 60), false);
    // The vault at the back: a steel room with its door open.
    b.Box(f + Vector3(-1.6f, 1.1f, -3.2f), {0.15f, 2.2f, 2.0f}, Rgb(90, 94, 100));
    b.Box(f + Vector3(1.6f, 1.1f, -3.2f), {0.15f, 2.2f, 2.0f}, Rgb(90, 94, 100));
    b.Box(f + Vector3(0, 2.25f, -3.2f), {3.35f, 0.15f, 2.0f}, Rgb(90, 94, 100));
    b.Box(f + Vector3(-0.4f, 1.0f, -2.0f), {0.12f, 2.0f, 1.3f}, Rgb(70, 74, 80), false, {0, -30, 0});
    b.Box(f + Vector3(0, 0.4f, -3.8f), {2.8f, 0.8f, 0.6f}, Rgb(80, 80, 86));
    s.items = {f + Vector3(-0.8f, 0.85f, -3.8f), f + Vector3(0.8f, 0.85f, -3.8f), f + Vector3(0, 0.05f, -3.0f),
               f + Vector3(-2.5f, 1.2f, 0.0f), f + Vector3(2.5f, 1.2f, 0.0f), f + Vector3(2.5f, 0.05f, 3.0f)};
    s.enemies.push_back(f + Vector3(0, 0, -1.5f));
    s.enemies.push_back(f + Vector3(-1.5f, 0, 2.5f));
  });
}

Shape Saloon() {
  return Store("Saloon", Rgb(150, 108, 72), Rgb(170, 50, 40), [](Blocks& b, Shape& s) {
    const Vector3 f(0, kFloor, 0);
    Counter(b, f + Vector3(2.6f, 0, -1.0f), 5.0f, false);
    Shelf(b, s, f + Vector3(3.2f, 0, -1.0f), 4.0f, false);
    Table(b, s, f + Vector3(-1.6f, 0, 1.5f), 1.0f);
    Table(b, s, f + Vector3(-1.6f, 0, -2.0f), 1.0f);
    b.Box(f + Vector3(-2.9f, 0.5f, -3.8f), {0.6f, 1.0f, 0.9f}, Rgb(60, 40, 30));  // the piano
    s.items.push_back(f + Vector3(2.6f, 1.2f, 0.5f));
    s.items.push_back(f + Vector3(2.6f, 1.2f, -2.5f));
    s.enemies.push_back(f + Vector3(0.3f, 0, -0.5f));
    s.enemies.push_back(f + Vector3(-0.5f, 0, 3.0f));
  });
}

Shape WaterTower() {
  Blocks b;
  Shape s;
  const Color wood = Rgb(116, 86, 60), tank = Rgb(120, 92, 70);
  // Four legs, a deck to stand on at 6 m with a railing, the tank on it, and a ladder.
  const float deck = 6.0f;
  // A stone footing under it all, reaching down into the ground like the buildings' floors.
  Plinth(b, s, 5.0f, 5.0f, Rgb(130, 124, 116));
  for (float x : {-1.6f, 1.6f})
    for (float z : {-1.6f, 1.6f}) b.Box({x, deck * 0.5f, z}, {0.3f, deck, 0.3f}, wood);
  for (float y : {2.0f, 4.2f}) {
    b.Box({0, y, -1.6f}, {3.4f, 0.12f, 0.12f}, wood, false);
    b.Box({0, y, 1.6f}, {3.4f, 0.12f, 0.12f}, wood, false);
  }
  b.Box({0, deck + 0.1f, 0}, {4.4f, 0.2f, 4.4f}, wood);
  b.Mesh(MeshBuilder::Cylinder(1.7f, 3.0f, 12, tank), {0, deck + 1.7f, 0});
  b.Box({0, deck + 1.7f, 0}, {2.4f, 3.0f, 2.4f}, tank, false);  // the tank's solid core
  b.solids.push_back({{0, deck + 1.7f, 0}, {2.6f, 3.0f, 2.6f}, {0, 0, 0}});
  b.Mesh(MeshBuilder::Cone(2.0f, 1.0f, 12, Rgb(80, 74, 70)), {0, deck + 3.7f, 0});
  for (float s2 : {-1.0f, 1.0f}) {
    b.Box({s2 * 2.15f, deck + 0.7f, 0}, {0.08f, 0.08f, 4.4f}, wood, false);
    b.Box({0, deck + 0.7f, s2 * 2.15f}, {4.4f, 0.08f, 0.08f}, wood, false);
  }
  Ladder(b, 0.0f, 2.3f, deck + 0.3f);
  s.links.push_back({{0.0f, 0.0f, 3.0f}, {0.0f, deck + 0.2f, 1.4f}});
  b.Box({1.0f, kFloor + 0.2f, 0.0f}, {0.9f, 0.4f, 0.9f}, Rgb(110, 80, 52));  // a trough
  s.items = {Vector3(1.0f, kFloor + 0.45f, 0.0f), Vector3(-0.8f, kFloor + 0.05f, -0.8f), Vector3(1.4f, deck + 0.25f, 1.4f),
             Vector3(-1.4f, deck + 0.25f, -1.4f)};
  s.enemies = {Vector3(-1.8f, kFloor, 1.8f), Vector3(1.5f, deck + 0.2f, -1.5f)};
  s.fires = {Vector3(0, kFloor + 0.4f, 0), Vector3(1.2f, deck + 0.3f, 1.2f)};
  return Finish(b, s, "Water Tower");
}

Shape RuinedShack() {
  Blocks b;
  Shape s;
  const float w = 5.0f, d = 4.5f;
  const Color boards = Rgb(112, 96, 80);
  Plinth(b, s, w, d, Rgb(104, 94, 84));
  b.Box({0, 0.1f, d * 0.5f + 0.3f}, {1.6f, 0.2f, 0.6f}, boards);
  s.door = Vector3(0.0f, 0.0f, d * 0.5f + 0.6f);
  // Walls broken down to stumps on one side, part of the roof fallen in.
  b.Wall(true, d * 0.5f - 0.1f, -w * 0.5f, w * 0.5f, kFloor, 2.3f, 0.18f, boards, {{-0.7f, 0.7f, 0.0f, 2.2f}, {1.4f, 2.5f, 0.9f, 2.3f}});
  b.Wall(true, -d * 0.5f + 0.1f, -w * 0.5f, w * 0.5f, kFloor, 1.2f, 0.18f, boards);
  b.Wall(false, -w * 0.5f + 0.1f, -d * 0.5f + 0.2f, d * 0.5f - 0.2f, kFloor, 2.3f, 0.18f, boards, {{-0.5f, 0.6f, 1.0f, 1.8f}});
  b.Wall(false, w * 0.5f - 0.1f, -d * 0.5f + 0.2f, 0.5f, kFloor, 0.8f, 0.18f, boards);
  b.Box({-0.8f, kFloor + 2.4f, 0.2f}, {3.6f, 0.12f, d + 0.3f}, Rgb(86, 76, 68), true, {0, 0, 12});
  b.Box({1.6f, kFloor + 0.5f, -0.6f}, {2.6f, 0.12f, 2.0f}, Rgb(86, 76, 68), true, {0, 20, 28});  // fallen roof
  b.Box({-1.5f, kFloor + 0.3f, -1.2f}, {0.9f, 0.6f, 0.7f}, Rgb(140, 100, 60));
  s.items = {Vector3(-1.5f, kFloor + 0.65f, -1.2f), Vector3(0.4f, kFloor + 0.05f, 0.8f), Vector3(-1.6f, kFloor + 0.05f, 1.2f)};
  s.enemies = {Vector3(0, kFloor, 0.3f), Vector3(2.5f, 0, d * 0.5f + 2.0f)};
  s.fires = {Vector3(0, kFloor + 0.3f, 0), Vector3(1.5f, kFloor + 0.6f, -0.6f)};
  return Finish(b, s, "Ruined Shack");
}

// ---- event buildings --------------------------------------------------------------------

Shape Fort() {
  Blocks b;
  Shape s;
  const Color logs = Rgb(104, 78, 54), dark = Rgb(80, 62, 46);
  const float half = 14.0f, wallH = 4.0f;
  // A stockade of logs with a gate facing the track and a walkway behind its top.
  b.Box({0, -0.5f, 0}, {2 * half + 2.0f, 1.0f, 2 * half + 2.0f}, Rgb(128, 116, 96));
  b.Wall(true, half, -half, half, 0.0f, wallH, 0.5f, logs, {{-2.0f, 2.0f, 0.0f, 3.2f}});
  b.Wall(true, -half, -half, half, 0.0f, wallH, 0.5f, logs);
  b.Wall(false, -half, -half + 0.25f, half - 0.25f, 0.0f, wallH, 0.5f, logs);
  b.Wall(false, half, -half + 0.25f, half - 0.25f, 0.0f, wallH, 0.5f, logs);
  for (float x = -half; x <= half; x += 1.0f)
    for (float z : {-half, half}) b.Mesh(MeshBuilder::Cone(0.3f, 0.6f, 5, dark), {x, wallH + 0.3f, z});
  b.Box({0, wallH - 0.4f, half - 1.0f}, {2 * half - 1.0f, 0.15f, 1.4f}, dark);  // the walkway over the gate
  for (int k = 0; k < 10; ++k)  // stairs up to it
    b.Box({-half + 2.5f, 0.18f + 0.36f * float(k), half - 6.0f + 0.5f * float(k)}, {1.2f, 0.36f, 0.5f}, dark);
  // Two blockhouse towers in the back corners, a barracks and the flag.
  for (float x : {-half + 2.5f, half - 2.5f}) {
    b.Box({x, 3.0f, -half + 2.5f}, {4.0f, 6.0f, 4.0f}, logs);
    b.Box({x, 6.1f, -half + 2.5f}, {4.6f, 0.2f, 4.6f}, dark);
    for (int k = 0; k < 12; ++k)
      b.Box({x + (x < 0 ? 2.6f : -2.6f), 0.25f + 0.5f * float(k), -half + 8.0f - 0.45f * float(k)}, {1.0f, 0.5f, 0.45f}, dark);
  }
  b.Box({0, 0.2f, -6.0f}, {10.0f, 0.4f, 5.0f}, dark);
  b.Wall(true, -3.6f, -5.0f, 5.0f, 0.4f, 2.8f, 0.2f, logs, {{-0.8f, 0.8f, 0.0f, 2.3f}});
  b.Wall(true, -8.4f, -5.0f, 5.0f, 0.4f, 2.8f, 0.2f, logs);
  b.Wall(false, -5.0f, -8.4f, -3.6f, 0.4f, 2.8f, 0.2f, logs);
  b.Wall(false, 5.0f, -8.4f, -3.6f, 0.4f, 2.8f, 0.2f, logs);
  b.Box({0, 3.3f, -6.0f}, {10.6f, 0.2f, 5.6f}, Rgb(84, 72, 64));
  b.Box({0, 5.0f, 4.0f}, {0.15f, 10.0f, 0.15f}, Rgb(200, 200, 200), false);
  b.Box({0.8f, 9.2f, 4.0f}, {1.6f, 1.0f, 0.05f}, Rgb(40, 60, 130), false);
  CrateStack(b, s, {6.0f, 0, 3.0f});
  CrateStack(b, s, {-7.0f, 0, 6.0f});
  Table(b, s, {2.0f, 0.4f, -6.0f});
  s.items.push_back({-3.0f, 0.45f, -7.5f});
  s.items.push_back({-half + 2.5f, 6.3f, -half + 2.5f});
  s.items.push_back({half - 2.5f, 6.3f, -half + 2.5f});
  s.enemies = {{0, 0, 2.0f}, {-4.0f, 0, 8.0f}, {5.0f, 0, -1.0f}, {-half + 2.5f, 6.2f, -half + 2.5f}, {half - 2.5f, 6.2f, -half + 2.5f},
               {0, wallH - 0.3f, half - 1.0f}};
  s.fires = {{0, 0.4f, 6.0f}, {0, 3.6f, -6.0f}, {-half + 2.5f, 6.4f, -half + 2.5f}};
  Turn(b, s, -90.0f);  // stands on the positive side: the gate towards the track
  return Finish(b, s, "Fort");
}

Shape Mine() {
  Blocks b;
  Shape s;
  const Color rock = Rgb(128, 118, 108), timber = Rgb(110, 82, 56);
  // A rocky hill with a timbered adit into it, a tunnel inside, the head shed and ore carts.
  b.Box({0, 3.0f, -9.0f}, {20.0f, 6.0f, 14.0f}, rock, false);
  b.Mesh(MeshBuilder::Sphere(8.0f, 7, 5, Rgb(116, 108, 98)), {-4.0f, 5.0f, -10.0f});
  b.Mesh(MeshBuilder::Sphere(7.0f, 7, 5, Rgb(122, 112, 100)), {5.0f, 4.0f, -11.0f});
  // The hill's solid parts either side of the tunnel and over it.
  b.solids.push_back({{-6.25f, 3.0f, -9.0f}, {7.5f, 6.0f, 14.0f}, {0, 0, 0}});
  b.solids.push_back({{6.25f, 3.0f, -9.0f}, {7.5f, 6.0f, 14.0f}, {0, 0, 0}});
  b.solids.push_back({{0, 4.75f, -9.0f}, {5.0f, 2.5f, 14.0f}, {0, 0, 0}});
  b.solids.push_back({{0, 3.0f, -16.5f}, {5.0f, 6.0f, 1.0f}, {0, 0, 0}});
  b.Box({0, 1.75f, -9.0f}, {4.6f, 3.5f, 13.8f}, Rgb(40, 36, 34), false);  // the dark inside, seen from the mouth
  b.Box({0, -0.1f, -9.0f}, {5.0f, 0.2f, 14.0f}, Rgb(70, 64, 58));
  for (float z = -2.0f; z > -15.0f; z -= 3.0f) {
    for (float x : {-2.2f, 2.2f}) b.Box({x, 1.6f, z}, {0.3f, 3.2f, 0.3f}, timber, false);
    b.Box({0, 3.3f, z}, {4.8f, 0.3f, 0.3f}, timber, false);
  }
  b.Box({0, 3.9f, -1.8f}, {5.6f, 1.0f, 0.4f}, timber, false);  // the portal's sign board
  for (float z = 8.0f; z > -15.0f; z -= 1.0f) b.Box({0, 0.06f, z}, {1.4f, 0.12f, 0.2f}, Rgb(96, 70, 50), false);
  for (float x : {-0.55f, 0.55f}) b.Box({x, 0.16f, -3.5f}, {0.06f, 0.08f, 23.0f}, Rgb(150, 146, 140), false);
  for (float z : {3.0f, -6.0f}) {
    b.Box({0, 0.75f, z}, {1.1f, 0.9f, 1.6f}, Rgb(90, 84, 80));
    s.items.push_back({0, 1.25f, z});
  }
  // The head shed beside the mouth.
  b.Box({7.0f, 0.15f, 4.0f}, {5.0f, 0.3f, 5.0f}, timber);
  b.Wall(true, 6.4f, 4.5f, 9.5f, 0.3f, 2.6f, 0.18f, Rgb(150, 120, 86), {{6.3f, 7.7f, 0.0f, 2.2f}});
  b.Wall(true, 1.6f, 4.5f, 9.5f, 0.3f, 2.6f, 0.18f, Rgb(150, 120, 86));
  b.Wall(false, 4.5f, 1.7f, 6.3f, 0.3f, 2.6f, 0.18f, Rgb(150, 120, 86));
  b.Wall(false, 9.5f, 1.7f, 6.3f, 0.3f, 2.6f, 0.18f, Rgb(150, 120, 86));
  b.Box({7.0f, 3.0f, 4.0f}, {5.4f, 0.15f, 5.4f}, Rgb(84, 76, 70), true, {6, 0, 0});
  Table(b, s, {7.0f, 0.3f, 3.0f});
  CrateStack(b, s, {-4.0f, 0, 3.0f});
  s.items.push_back({0, 0.3f, -12.0f});
  s.items.push_back({1.5f, 0.3f, -9.0f});
  s.enemies = {{0, 0, -5.0f}, {0, 0, -11.0f}, {-3.0f, 0, 5.0f}, {7.0f, 0.3f, 4.5f}, {3.0f, 0, 6.0f}};
  s.fires = {{0, 0.4f, -4.0f}, {7.0f, 0.6f, 4.0f}, {-4.0f, 0.4f, 3.5f}};
  Turn(b, s, 90.0f);  // stands on the negative side: the mouth towards the track
  return Finish(b, s, "Mine");
}

Shape BridgeCamp() {
  Blocks b;
  Shape s;
  const Color timber = Rgb(112, 84, 58);
  // A trestle bridge over a dry creek beside the line, and the camp of its builders.
  b.Box({0, -0.6f, -6.0f}, {6.0f, 0.2f, 24.0f}, Rgb(150, 132, 96), false);
  b.Box({0, 2.4f, -6.0f}, {3.0f, 0.2f, 24.0f}, timber);
  for (float z = -17.0f; z <= 5.0f; z += 4.0f) {
    for (float x : {-1.3f, 1.3f}) b.Box({x, 1.0f, z}, {0.25f, 3.0f, 0.25f}, timber, false);
    b.Box({0, 1.0f, z}, {2.9f, 0.15f, 0.15f}, timber, false, {0, 0, 35});
  }
  for (float x : {-1.45f, 1.45f}) b.Box({x, 3.0f, -6.0f}, {0.08f, 0.08f, 24.0f}, timber, false);
  for (int k = 0; k < 8; ++k) b.Box({0, 0.15f + 0.3f * float(k), 8.2f - 0.4f * float(k)}, {2.6f, 0.3f, 0.42f}, timber);
  // Tents round a camp fire, a wagon of tools and a stack of timber.
  for (float x : {-6.0f, 6.0f}) {
    b.Box({x, 0.9f, 4.0f}, {2.6f, 0.08f, 3.2f}, Rgb(214, 204, 176), false, {0, 0, 50});
    b.Box({x, 0.9f, 4.0f}, {2.6f, 0.08f, 3.2f}, Rgb(214, 204, 176), false, {0, 0, -50});
    b.solids.push_back({{x, 0.7f, 4.0f}, {2.4f, 1.4f, 3.0f}, {0, 0, 0}});
    s.items.push_back({x, 0.05f, 6.0f});
  }
  b.Mesh(MeshBuilder::Cylinder(0.6f, 0.2f, 8, Rgb(70, 66, 60)), {0, 0.1f, 4.0f});
  for (float x : {-1.6f, 1.6f}) b.Box({x, 0.25f, 4.0f}, {0.5f, 0.5f, 1.6f}, Rgb(120, 90, 60));  // log seats
  b.Box({4.0f, 0.8f, -2.0f}, {1.6f, 0.8f, 3.2f}, Rgb(120, 86, 56));
  for (float z : {-3.2f, -0.8f})
    for (float x : {3.1f, 4.9f}) b.Mesh(MeshBuilder::Cylinder(0.45f, 0.1f, 10, Rgb(70, 52, 36)), {x, 0.45f, z}, {0, 0, 90});
  b.Box({-4.5f, 0.4f, -2.0f}, {2.0f, 0.8f, 3.0f}, timber);
  s.items.push_back({4.0f, 1.25f, -2.0f});
  s.items.push_back({-4.5f, 0.85f, -2.0f});
  s.items.push_back({0, 2.55f, -10.0f});
  s.items.push_back({1.6f, 0.55f, 4.0f});
  s.enemies = {{0, 0, 2.0f}, {-3.0f, 0, 6.0f}, {3.0f, 0, 6.0f}, {0, 2.5f, -8.0f}};
  s.fires = {{0, 0.3f, 4.0f}};
  Turn(b, s, -90.0f);  // stands on the positive side: the camp towards the track
  return Finish(b, s, "Bridge Camp");
}

// ---- the template recipe shared by every building ----------------------------------------

struct Authoring {
  Shape (*make)();
  float fireChance;
  bool custom;
  int minItems, maxItems, minEnemies, maxEnemies;
};

const std::map<std::string, Authoring, std::less<>>& Catalogue() {
  static const std::map<std::string, Authoring, std::less<>> list{
      {"Farmhouse", {Farmhouse, 0.2f, false, 0, 0, 0, 0}},
      {"Barn", {Barn, 0.3f, false, 0, 0, 0, 0}},
      {"Church", {Church, 0.1f, true, 1, 3, 1, 2}},
      {"General Store", {GeneralStore, 0.15f, true, 2, 5, 1, 2}},
      {"Bank", {Bank, 0.15f, true, 2, 5, 1, 3}},
      {"Saloon", {Saloon, 0.2f, false, 0, 0, 0, 0}},
      {"Water Tower", {WaterTower, 0.1f, true, 1, 2, 0, 1}},
      {"Ruined Shack", {RuinedShack, 0.35f, true, 1, 2, 0, 1}},
      {"Fort", {Fort, 0.15f, true, 4, 8, 3, 5}},
      {"Mine", {Mine, 0.1f, true, 3, 6, 2, 4}},
      // The camp fire always burns.
      {"Bridge Camp", {BridgeCamp, 1.0f, true, 2, 5, 2, 3}},
  };
  return list;
}

// The ramp from a building's steps down to falling ground: a unit box the building turns
// and stretches when it is seated (one mesh for all of them).
MeshPtr RampMesh() {
  static const MeshPtr m = [] {
    auto out = MeshBuilder::Merge({At(MeshBuilder::Box(Vector3(1.0f), Rgb(118, 90, 62)), Vector3(0.0f))});
    out->name = "Front Ramp";
    return out;
  }();
  return m;
}

// The flames of a burning building: an emitter at each fire point, smoke from the first,
// and one point light; inactive until the building's roll lights it.
void AddFire(GameObject& root, game::Building& building, const Shape& shape, bool campFire) {
  GameObject* fire = GameObject::Create("Fire", root.transform());
  // All the flames of one building are one emitter (one draw call), taking its fire points
  // in turn.
  GameObject* flame = GameObject::Create("Flames", fire->transform());
  auto* ps = flame->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Fire);
  ps->playOnAwake = true;
  ps->emitFrom = shape.fires;
  if (!campFire) {
    ps->startSize = 1.4f;
    ps->endSize = 0.4f;
    ps->emissionRate = 60.0f * float(shape.fires.size());
    ps->startLifetime = 1.2f;
    ps->spread = 35.0f;
    ps->maxParticles = 256 * int(shape.fires.size());
  }
  if (!campFire) {
    GameObject* smoke = GameObject::Create("Smoke", fire->transform());
    smoke->transform()->SetLocalPosition(shape.fires.front() + Vector3(0, 2.0f, 0));
    auto* ps = smoke->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Smoke);
    ps->playOnAwake = true;
    ps->startSize = 1.5f;
    ps->endSize = 5.0f;
    ps->startColor = Color(0.2f, 0.18f, 0.17f, 0.6f);
  }
  GameObject* glow = GameObject::Create("Fire Light", fire->transform());
  glow->transform()->SetLocalPosition(shape.fires.front() + Vector3(0, 1.0f, 0));
  auto* light = glow->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color(1.0f, 0.55f, 0.2f, 1.0f);
  light->intensity = campFire ? 1.8f : 3.0f;
  light->range = campFire ? 10.0f : 18.0f;
  // The crackle of the flames, heard from a few tens of metres (the building plays it).
  auto* sound = fire->AddComponent<engine::AudioSource>();
  sound->spatialBlend = 1.0f;
  sound->minDistance = campFire ? 2.0f : 5.0f;
  sound->maxDistance = campFire ? 30.0f : 60.0f;
  fire->SetActive(false);
  building.fireObject = fire;
}

void RegisterBuilding(const std::string& name, const Authoring& a) {
  engine::Templates::Register(name, [name, a](GameObject& root) {
    static std::map<std::string, Shape> shapes;
    auto it = shapes.find(name);
    if (it == shapes.end()) it = shapes.emplace(name, a.make()).first;
    const Shape& shape = it->second;
    auto* renderer = root.AddComponent<engine::MeshRenderer>(shape.mesh, SharedLit());
    GameObject* solid = GameObject::Create("Collision", root.transform());
    solid->SetLayer(game::Layer::Ground);
    solid->AddComponent<engine::MeshCollider>()->mesh = shape.collision;
    // Floors, stairs, decks and roofs are ground for the navigation mesh; the walls its edges.
    root.AddComponent<engine::NavMeshSource>();
    for (const auto& [from, to] : shape.links) {
      auto* link = solid->AddComponent<engine::OffMeshLink>();
      link->startPoint = from;
      link->endPoint = to;
    }
    auto* building = root.AddComponent<game::Building>();
    building->itemPoint = shape.items;
    building->enemyPoint = shape.enemies;
    building->fireChance = a.fireChance;
    building->useCustomSettings = a.custom;
    if (a.custom) {
      building->customMinItems = a.minItems;
      building->customMaxItems = a.maxItems;
      building->customMinEnemies = a.minEnemies;
      building->customMaxEnemies = a.maxEnemies;
    }
    building->footprintMin = shape.footMin;
    building->footprintMax = shape.footMax;
    if (shape.door) {
      building->doorStep = *shape.door;
      GameObject* ramp = GameObject::Create("Front Ramp", root.transform());
      ramp->SetLayer(game::Layer::Ground);
      ramp->AddComponent<engine::MeshRenderer>(RampMesh(), SharedLit());
      ramp->AddComponent<engine::BoxCollider>()->size = Vector3(1.0f);
      ramp->SetActive(false);
      building->frontRamp = ramp;
    }
    AddFire(root, *building, shape, name == "Bridge Camp");
    for (const Vector3& c : shape.chimneys) AddChimneySmoke(root, c);
    auto* paint = root.AddComponent<game::RandomMaterialApplier>();
    paint->availableMaterials = Paints();
    paint->targetRenderers.emplace_back(renderer);
  });
}

}  // namespace

const std::vector<const char*>& BuildingTemplateNames() {
  static const std::vector<const char*> names{"Farmhouse", "Barn",  "Church",      "General Store",
                                              "Bank",      "Saloon", "Water Tower", "Ruined Shack"};
  return names;
}

const std::vector<const char*>& EventBuildingTemplateNames() {
  static const std::vector<const char*> names{"Fort", "Mine", "Bridge Camp"};
  return names;
}

void RegisterBuildingTemplates() {
  for (const auto& [name, authoring] : Catalogue()) RegisterBuilding(name, authoring);
}

}  // namespace content
