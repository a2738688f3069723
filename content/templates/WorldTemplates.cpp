#include "content/templates/WorldTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/templates/Shapes.h"
#include "content/world/GroundSegment.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/ui/WorldLabel.h"
#include "engine/anim/Animator.h"
#include "game/core/GameLayers.h"
#include "game/flow/EndZone.h"
#include "game/flow/StationDoors.h"
#include "game/world/SaveZoneRefs.h"
#include "game/world/WorldBounds.h"

namespace content {
using engine::GameObject;
using game::Layer;
using engine::Templates;
using engine::Vector2;

namespace {


// --- rails ------------------------------------------------------------------------------
// One piece: a length of ballast, its sleepers and both rails, starting at local z = 0.
MeshPtr RailPiece() {
  static const MeshPtr piece = [] {
    const float len = kRailsLength / kRailPiecesPerSegment;
    std::vector<MeshBuilder::Part> parts;
    parts.push_back(At(MeshBuilder::Box({4.4f, 0.14f, len}, Rgb(112, 104, 96)), {0, 0.07f, len * 0.5f}));
    parts.push_back(At(MeshBuilder::Box({3.4f, 0.18f, len}, Rgb(136, 128, 118)), {0, 0.23f, len * 0.5f}));
    const int sleepers = 16;
    for (int i = 0; i < sleepers; ++i)
      parts.push_back(At(MeshBuilder::Box({2.6f, 0.14f, 0.26f}, Rgb(96, 70, 50)),
                         {0, 0.39f, (float(i) + 0.5f) * len / sleepers}));
    for (float x : {-kRailX, kRailX}) {
      parts.push_back(At(MeshBuilder::Box({0.16f, 0.05f, len}, Rgb(70, 62, 58)), {x, 0.485f, len * 0.5f}));
      parts.push_back(At(MeshBuilder::Box({0.08f, 0.11f, len}, Rgb(160, 156, 150)), {x, kRailTop - 0.055f, len * 0.5f}));
    }
    auto m = MeshBuilder::Merge(parts);
    m->name = "Rail Piece";
    return m;
  }();
  return piece;
}

// --- save zone --------------------------------------------------------------------------
// The platform's middle along the line. The last save zone stands where the end station
// does (both at the end position): the platform, its tablet and lamp end short of the
// station's front wall (6 units before the end position).
constexpr float kPlatformZ = -17.0f;
MeshPtr Platform() {
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> parts;
    parts.push_back(At(MeshBuilder::Box({4.0f, 0.9f, 18.0f}, Rgb(150, 140, 126)), {4.4f, 0.45f, kPlatformZ}));
    parts.push_back(At(MeshBuilder::Box({0.3f, 0.04f, 18.0f}, Rgb(226, 196, 64)), {2.7f, 0.92f, kPlatformZ}));
    for (float z : {kPlatformZ - 5.0f, kPlatformZ + 5.0f}) {  // benches
      parts.push_back(At(MeshBuilder::Box({0.6f, 0.1f, 2.4f}, Rgb(120, 84, 54)), {5.6f, 1.35f, z}));
      parts.push_back(At(MeshBuilder::Box({0.1f, 0.6f, 2.4f}, Rgb(120, 84, 54)), {5.9f, 1.7f, z}));
      for (float dz : {-1.0f, 1.0f})
        parts.push_back(At(MeshBuilder::Box({0.5f, 0.45f, 0.12f}, Rgb(60, 60, 64)), {5.6f, 1.1f, z + dz}));
    }
    auto out = MeshBuilder::Merge(parts);
    out->name = "Platform";
    return out;
  }();
  return m;
}

MeshPtr Tablet() {
  static const MeshPtr m = [] {
    auto out = MeshBuilder::Merge({At(MeshBuilder::Box({0.15f, 2.6f, 0.15f}, Rgb(70, 60, 52)), {0, 1.3f, 0}),
                                   At(MeshBuilder::Box({0.12f, 0.9f, 2.0f}, Rgb(236, 232, 220)), {0, 2.7f, 0}),
                                   At(MeshBuilder::Box({0.14f, 1.0f, 2.1f}, Rgb(40, 60, 96)), {0.02f, 2.7f, 0})});
    out->name = "Tablet";
    return out;
  }();
  return m;
}

MeshPtr Lamp() {
  static const MeshPtr m = [] {
    auto out = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.1f, 4.2f, 6, Rgb(46, 46, 50)), {0, 2.1f, 0}),
                                   At(MeshBuilder::Box({0.9f, 0.08f, 0.08f}, Rgb(46, 46, 50)), {-0.4f, 4.1f, 0}),
                                   At(MeshBuilder::Cone(0.35f, 0.35f, 6, Rgb(40, 40, 44)), {-0.8f, 4.0f, 0}),
                                   At(MeshBuilder::Sphere(0.18f, 6, 4, Rgb(255, 226, 150)), {-0.8f, 3.85f, 0})});
    out->name = "Lamp";
    return out;
  }();
  return m;
}

// A lamp post with its light under the shade; the arm reaches out along local -x.
void LampPost(GameObject& root, const char* name, const Vector3& at, float yaw = 0.0f) {
  GameObject* lamp = Visual(root.transform(), name, Lamp(), at);
  lamp->transform()->SetLocalEulerAngles({0, yaw, 0});
  GameObject* bulb = GameObject::Create("Lamp Light", lamp->transform());
  bulb->transform()->SetLocalPosition({-0.8f, 3.7f, 0});
  auto* light = bulb->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Rgb(255, 214, 150);
  light->intensity = 1.6f;
  light->range = 16.0f;
}

// --- end zone ---------------------------------------------------------------------------
// A station hall standing across the track: the train runs in through the big doors.
constexpr float kHallFront = -6.0f, kHallBack = 12.0f, kHallHalfWidth = 9.0f, kHallHeight = 8.0f;
constexpr float kDoorWidth = 3.0f, kDoorHeight = 6.0f;
constexpr float kDoorSwing = 1.5f;  // [s] the doors' opening swing

MeshPtr StationHall() {
  static const MeshPtr m = [] {
    const Color brick = Rgb(156, 78, 58), trim = Rgb(222, 210, 184), roof = Rgb(70, 66, 74);
    const float depth = kHallBack - kHallFront, midZ = (kHallBack + kHallFront) * 0.5f;
    std::vector<MeshBuilder::Part> p;
    for (float s : {-1.0f, 1.0f}) {
      p.push_back(At(MeshBuilder::Box({0.8f, kHallHeight, depth}, brick), {s * (kHallHalfWidth - 0.4f), kHallHeight * 0.5f, midZ}));
      // The front wall beside the doors, and the trim along the eaves.
      const float w = kHallHalfWidth - kDoorWidth;
      p.push_back(At(MeshBuilder::Box({w, kHallHeight, 0.8f}, brick), {s * (kDoorWidth + w * 0.5f), kHallHeight * 0.5f, kHallFront}));
      p.push_back(At(MeshBuilder::Box({0.5f, 0.4f, depth + 0.6f}, trim), {s * (kHallHalfWidth - 0.2f), kHallHeight + 0.2f, midZ}));
      // The slabs slope down and outwards. Each reaches 5.4 * cos(24°) = 4.93 either side of its
      // centre at 4.68, so the pair cross 0.25 past the middle to close the ridge and overhang the
      // walls, ending near 9.61 against 9.
      p.push_back(At(MeshBuilder::Box({kHallHalfWidth * 1.2f, 0.3f, depth + 1.4f}, roof),
                     {s * kHallHalfWidth * 0.52f, kHallHeight + 1.9f, midZ}, {0, 0, -s * 24.0f}));
    }
    p.push_back(At(MeshBuilder::Box({kDoorWidth * 2.0f, kHallHeight - kDoorHeight, 0.8f}, brick),
                   {0, kDoorHeight + (kHallHeight - kDoorHeight) * 0.5f, kHallFront}));
    p.push_back(At(MeshBuilder::Box({kHallHalfWidth * 2.0f, kHallHeight, 0.8f}, brick), {0, kHallHeight * 0.5f, kHallBack}));
    p.push_back(At(MeshBuilder::Box({kDoorWidth * 2.4f, 0.5f, 0.9f}, trim), {0, kDoorHeight + 0.25f, kHallFront - 0.05f}));
    // A gable over the doors, a clock and a buffer stop inside.
    p.push_back(At(MeshBuilder::Box({7.0f, 2.6f, 0.6f}, brick), {0, kHallHeight + 1.0f, kHallFront}));
    p.push_back(At(MeshBuilder::Cylinder(0.8f, 0.2f, 12, trim), {0, kHallHeight + 1.2f, kHallFront - 0.4f}, {90, 0, 0}));
    p.push_back(At(MeshBuilder::Box({3.0f, 1.2f, 0.6f}, Rgb(170, 40, 36)), {0, 0.9f, kHallBack - 2.0f}));
    // The hall's floor, level with the ground along the track.
    p.push_back(At(MeshBuilder::Box({kHallHalfWidth * 2.0f, 0.1f, depth}, Rgb(120, 114, 104)), {0, 0.05f, midZ}));
    auto out = MeshBuilder::Merge(p);
    out->name = "Station Hall";
    return out;
  }();
  return m;
}

MeshPtr DoorLeaf() {
  static const MeshPtr m = [] {
    const Color wood = Rgb(110, 72, 44), band = Rgb(60, 52, 48);
    // Hinged at its own origin, the leaf reaching along +x.
    auto out = MeshBuilder::Merge({At(MeshBuilder::Box({kDoorWidth, kDoorHeight, 0.25f}, wood), {kDoorWidth * 0.5f, kDoorHeight * 0.5f, 0}),
                                   At(MeshBuilder::Box({kDoorWidth, 0.2f, 0.3f}, band), {kDoorWidth * 0.5f, 1.2f, 0}),
                                   At(MeshBuilder::Box({kDoorWidth, 0.2f, 0.3f}, band), {kDoorWidth * 0.5f, 4.6f, 0})});
    out->name = "Door";
    return out;
  }();
  return m;
}

engine::BoxCollider* Box(GameObject& on, const Vector3& center, const Vector3& size, bool trigger = false) {
  auto* c = on.AddComponent<engine::BoxCollider>();
  c->center = center;
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

}  // namespace

void RegisterWorldTemplates() {
  Templates::Register("Ground", [](GameObject& root) {
    // The segment picks its own kind once it stands in place (GroundSegment::Awake).
    auto* segment = root.AddComponent<GroundSegment>();
    segment->ground = root.AddComponent<engine::MeshRenderer>(nullptr, SharedLit());
    segment->collider = root.AddComponent<engine::MeshCollider>();
    // The ground is what enemies walk on (read once the segment has its mesh, after its
    // Awake); the train's floor carries no source.
    root.AddComponent<engine::NavMeshSource>();
    root.SetLayer(Layer::Ground);
    GameObject* trackside = GameObject::Create("Trackside", root.transform());
    segment->trackside = trackside->AddComponent<engine::MeshRenderer>(nullptr, SharedLit());
  });

  Templates::Register("Rails", [](GameObject& root) {
    const float len = kRailsLength / kRailPiecesPerSegment;
    for (int i = 0; i < kRailPiecesPerSegment; ++i)
      Visual(root.transform(), "Rail Piece", RailPiece(), {0, 0, -kRailsLength * 0.5f + float(i) * len});
  });

  Templates::Register("Save Zone", [](GameObject& root) {
    auto* refs = root.AddComponent<game::SaveZoneRefs>();
    // The protected area: the generator's half sizes 21 across and 25 along.
    Box(root, {0, 4, 0}, {42, 8, 50}, true);
    root.SetLayer(Layer::Zone);
    GameObject* platform = Visual(root.transform(), "Platform", Platform());
    Box(*platform, {4.4f, 0.45f, kPlatformZ}, {4.0f, 0.9f, 18.0f});
    GameObject* tablet = Visual(root.transform(), "Tablet", Tablet(), {6.2f, 0.9f, kPlatformZ + 9.5f});
    auto* label = tablet->AddComponent<engine::ui::WorldLabel>();
    label->worldOffset = {0, 2.7f, 0};
    label->fontSize = 30.0f;
    label->maxDistance = 120.0f;
    label->color = Rgb(250, 246, 230);
    refs->_tabletText = label;
    // A lamp at either end of the platform, so a train arriving at night sees the stop.
    LampPost(root, "Lamp", {5.6f, 0.9f, kPlatformZ - 8.0f});
    LampPost(root, "Far Lamp", {5.6f, 0.9f, kPlatformZ + 6.5f});
    // Trade beside the platform, fronts toward the line, all short of the platform's front
    // end (the last save zone stands against the end station): the store by the
    // platform's front half, a bin for goods at its front corner (the first save zone's is
    // a few steps from the start of the run) and a cart for bounties by the back end.
    const engine::Quaternion none(1, 0, 0, 0);
    engine::Instantiate(Templates::Find("Shop"), {12.0f, 0.0f, kPlatformZ + 5.0f}, none, root.transform());
    engine::Instantiate(Templates::Find("Sell Zone"), {8.8f, 0.0f, kPlatformZ + 9.6f}, none, root.transform());
    engine::Instantiate(Templates::Find("Enemy Sell Zone"), {9.2f, 0.0f, kPlatformZ - 8.0f}, none, root.transform());
  });

  Templates::Register("End Zone", [](GameObject& root) {
    Visual(root.transform(), "Station Hall", StationHall());
    for (float s : {-1.0f, 1.0f}) {
      GameObject* wall = GameObject::Create(s < 0 ? "Left Wall" : "Right Wall", root.transform());
      Box(*wall, {s * (kHallHalfWidth - 0.4f), kHallHeight * 0.5f, (kHallBack + kHallFront) * 0.5f},
          {0.8f, kHallHeight, kHallBack - kHallFront});
      Box(*wall, {s * (kDoorWidth + (kHallHalfWidth - kDoorWidth) * 0.5f), kHallHeight * 0.5f, kHallFront},
          {kHallHalfWidth - kDoorWidth, kHallHeight, 0.8f});
    }
    Box(*GameObject::Create("Back Wall", root.transform()), {0, kHallHeight * 0.5f, kHallBack}, {kHallHalfWidth * 2, kHallHeight, 0.8f});
    // Lamps either side of the doors, their arms towards the line, clear of the leaves'
    // swing (each leaf is as long as the door is wide and swings about its outer edge).
    LampPost(root, "Station Lamp Right", {kDoorWidth + 3.6f, 0, kHallFront - 1.5f});
    LampPost(root, "Station Lamp Left", {-kDoorWidth - 3.6f, 0, kHallFront - 1.5f}, 180.0f);
    // The doors: hinged at the outer edges of the opening, the right leaf mirrored. Their
    // animator holds "Closed" until "Open" is set, then swings them out over kDoorSwing;
    // the closed state is as long as the swing, so the end zone waits out the whole swing.
    GameObject* doors = GameObject::Create("Doors", root.transform());
    auto* anim = doors->AddComponent<engine::Animator>();
    anim->AddState({.name = "Closed", .length = kDoorSwing, .loop = false, .outputs = {{"open", 0.0f}}, .blendTime = kDoorSwing});
    anim->AddState({.name = "Open", .length = kDoorSwing, .loop = false, .outputs = {{"open", 1.0f}}, .blendTime = kDoorSwing});
    anim->AddTransition({.from = "Closed", .to = "Open", .parameter = "Open", .value = true});
    anim->AddTransition({.from = "Open", .to = "Closed", .parameter = "Open", .value = false});
    auto* swing = doors->AddComponent<game::StationDoors>();
    swing->doorsAnim = anim;
    for (float s : {-1.0f, 1.0f}) {
      GameObject* leaf = Visual(doors->transform(), s < 0 ? "Door Left" : "Door Right", DoorLeaf(),
                                {s * kDoorWidth, 0, kHallFront - 0.45f});
      leaf->transform()->SetLocalEulerAngles({0, s < 0 ? 0.0f : 180.0f, 0});
      Box(*leaf, {kDoorWidth * 0.5f, kDoorHeight * 0.5f, 0}, {kDoorWidth, kDoorHeight, 0.25f});
      (s < 0 ? swing->leftLeaf : swing->rightLeaf) = leaf;
    }
    auto* zone = root.AddComponent<game::EndZone>();
    zone->doorsAnim = anim;
  });

  Templates::Register("World Bounds", [](GameObject& root) {
    root.AddComponent<game::WorldBounds>();
    for (float s : {-1.0f, 1.0f}) {
      GameObject* side = GameObject::Create(s < 0 ? "Left Bound" : "Right Bound", root.transform());
      side->tag = "WorldBound";
      Box(*side, {s * 130.0f, 20.0f, 0}, {2.0f, 40.0f, 1200.0f});
    }
  });
}

}  // namespace content
