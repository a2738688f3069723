#include "content/templates/TrainTemplate.h"

#include <vector>

#include "content/templates/CabLights.h"
#include "content/templates/Shapes.h"
#include "content/templates/TrainCab.h"
#include "content/templates/WorldTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "content/templates/TrainSteam.h"
#include "game/core/GameLayers.h"
#include "game/train/Train.h"
#include "game/train/TrainWheels.h"

namespace content {
using engine::GameObject;

namespace {
// Tender-local layout (the tender's origin is 9.4 behind the train's): the bunker ends at
// kBunkerFront, a footplate at the cab floor's height runs from there to the tender's front
// and, as a plate over the gap, on to the cab's open back.
constexpr float kFloorTop = 1.72f;                      // the cab floor's top above the rails
constexpr float kTenderFront = 3.2f, kBunkerFront = 2.0f, kTenderBack = -3.2f;
constexpr float kBunkerLength = kBunkerFront - (-3.0f), kBunkerZ = (kBunkerFront + -3.0f) * 0.5f;
// The driver's seat in the cab (cab-local, on the cab floor): high, so the seated eye (1.6 m
// over it) is level with the front window's middle with the gauges in view below, and as
// far forward as still lets a player standing up step straight out of the doorway beside
// it; standing on it, a player keeps 20 cm under the roof.
constexpr Vector3 kSeat{0.8f, 0.6f, -0.45f};
constexpr float kSillY = 1.62f, kLintelY = 2.5f;        // the windows' bottom and top, cab-local
constexpr float kCabBack = 4.1f;                        // the cab's open back, in tender-local z
constexpr float kFootplateLength = kCabBack - kBunkerFront, kFootplateZ = (kCabBack + kBunkerFront) * 0.5f;

const Color kGreen = Rgb(34, 78, 58), kBlack = Rgb(30, 30, 34), kRed = Rgb(150, 38, 32),
            kBrass = Rgb(204, 162, 72), kMaroon = Rgb(96, 36, 34), kSteel = Rgb(90, 92, 98);

// Boiler, smokebox, frame, running boards, buffers and cowcatcher in one mesh.
MeshPtr LocomotiveBody() {
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> p;
    // The frame runs between the wheels, the running board over them; splashers cover the
    // driving wheels' tops where they rise through it.
    p.push_back(At(MeshBuilder::Box({1.16f, 0.5f, 11.0f}, kBlack), {0, 1.35f, 0.2f}));
    p.push_back(At(MeshBuilder::Box({3.0f, 0.08f, 8.4f}, kBlack), {0, 1.64f, 1.4f}));
    for (float x : {-kRailX, kRailX})
      p.push_back(At(MeshBuilder::Box({0.3f, 0.5f, 5.0f}, kGreen), {x, 1.93f, 0.6f}));
    p.push_back(At(MeshBuilder::Cylinder(0.95f, 7.2f, 14, kGreen), {0, 2.55f, 1.9f}, {90, 0, 0}));
    for (float z : {0.0f, 2.4f, 4.2f})
      p.push_back(At(MeshBuilder::Cylinder(0.99f, 0.12f, 14, kBrass), {0, 2.55f, z}, {90, 0, 0}));
    p.push_back(At(MeshBuilder::Cylinder(1.02f, 1.1f, 14, kBlack), {0, 2.55f, 5.9f}, {90, 0, 0}));
    p.push_back(At(MeshBuilder::Cylinder(0.6f, 0.1f, 12, kSteel), {0, 2.55f, 6.48f}, {90, 0, 0}));
    p.push_back(At(MeshBuilder::Sphere(0.5f, 8, 5, kBrass), {0, 3.45f, 2.4f}));
    p.push_back(At(MeshBuilder::Box({0.9f, 0.6f, 0.9f}, kGreen), {0, 3.6f, 0.4f}));
    p.push_back(At(MeshBuilder::Box({2.9f, 0.45f, 0.3f}, kRed), {0, 1.25f, 5.8f}));
    for (float x : {-0.95f, 0.95f})
      p.push_back(At(MeshBuilder::Cylinder(0.2f, 0.5f, 8, kSteel), {x, 1.25f, 6.15f}, {90, 0, 0}));
    p.push_back(At(MeshBuilder::Box({2.4f, 0.9f, 0.9f}, kRed), {0, 0.95f, 6.35f}, {-35, 0, 0}));
    // Cylinders and connecting rods on both sides.
    for (float x : {-1.2f, 1.2f}) {
      p.push_back(At(MeshBuilder::Cylinder(0.38f, 1.5f, 10, kBlack), {x, 1.45f, 4.4f}, {90, 0, 0}));
      p.push_back(At(MeshBuilder::Box({0.08f, 0.14f, 3.6f}, kSteel), {x * 0.77f, 1.0f, 1.1f}));
    }
    auto out = MeshBuilder::Merge(p);
    out->name = "Locomotive Body";
    return out;
  }();
  return m;
}

MeshPtr CabMesh() {
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> p;
    // Walls around an open back with a doorway in each side and an open side window ahead
    // of it, a roof with an overhang. No two faces of one colour end in the same plane.
    for (float x : {-1.35f, 1.35f}) {
      // Below the window, a post either side of it, and one rail over window and doorway.
      p.push_back(At(MeshBuilder::Box({0.1f, kSillY, 1.6f}, kMaroon), {x, kSillY * 0.5f, 0.7f}));
      for (float z : {-0.05f, 1.35f})
        p.push_back(At(MeshBuilder::Box({0.1f, kLintelY - kSillY, 0.1f}, kMaroon), {x, (kSillY + kLintelY) * 0.5f, z}));
      p.push_back(At(MeshBuilder::Box({0.1f, 2.6f - kLintelY, 3.0f}, kMaroon), {x, (2.6f + kLintelY) * 0.5f, 0.0f}));
      p.push_back(At(MeshBuilder::Box({0.14f, 0.05f, 1.3f}, kBrass), {x, kSillY, 0.65f}));
    }
    // The front wall with two wide open windows either side of the boiler, at the seated
    // driver's eye, so the driver sees the line.
    p.push_back(At(MeshBuilder::Box({2.8f, kSillY, 0.1f}, kMaroon), {0, kSillY * 0.5f, 1.45f}));
    p.push_back(At(MeshBuilder::Box({2.8f, 2.6f - kLintelY, 0.1f}, kMaroon), {0, (2.6f + kLintelY) * 0.5f, 1.45f}));
    for (float x : {-1.32f, 0.0f, 1.32f})
      p.push_back(At(MeshBuilder::Box({x == 0.0f ? 0.5f : 0.16f, kLintelY - kSillY, 0.1f}, kMaroon),
                     {x, (kSillY + kLintelY) * 0.5f, 1.45f}));
    for (float x : {-0.745f, 0.745f})
      for (float y : {kSillY, kLintelY})
        p.push_back(At(MeshBuilder::Box({0.99f, 0.05f, 0.14f}, kBrass), {x, y, 1.45f}));
    p.push_back(At(MeshBuilder::Box({3.2f, 0.14f, 3.6f}, kBlack), {0, 2.67f, -0.1f}));
    p.push_back(At(MeshBuilder::Box({2.7f, 0.08f, 2.9f}, Rgb(110, 84, 60)), {0, 0.04f, 0}));
    p.push_back(At(MeshBuilder::Box({1.0f, 0.9f, 0.5f}, kBlack), {0, 0.5f, 1.1f}));  // firebox door
    p.push_back(At(MeshBuilder::Box({0.5f, kSeat.y, 0.5f}, Rgb(120, 84, 54)), {kSeat.x, kSeat.y * 0.5f, kSeat.z}));  // seat
    auto out = MeshBuilder::Merge(p);
    out->name = "Cab";
    return out;
  }();
  return m;
}

MeshPtr ChimneyMesh() {
  static const MeshPtr m = [] {
    auto out = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.28f, 1.2f, 10, kBlack), {0, 0.6f, 0}),
                                   At(MeshBuilder::Cylinder(0.42f, 0.25f, 10, kBlack), {0, 1.25f, 0}),
                                   At(MeshBuilder::Cylinder(0.3f, 0.06f, 10, kBrass), {0, 0.15f, 0})});
    out->name = "Chimney";
    return out;
  }();
  return m;
}

MeshPtr TenderMesh() {
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> p;
    p.push_back(At(MeshBuilder::Box({2.5f, 0.45f, 6.4f}, kBlack), {0, 1.3f, 0}));
    // The bunker, behind a footplate at the cab's floor height that the coal is taken from.
    p.push_back(At(MeshBuilder::Box({2.8f, 1.8f, kBunkerLength}, kGreen), {0, 2.45f, kBunkerZ}));
    p.push_back(At(MeshBuilder::Box({2.86f, 0.12f, kBunkerLength + 0.06f}, kBrass), {0, 3.3f, kBunkerZ}));
    p.push_back(At(MeshBuilder::Box({2.4f, 0.5f, 3.6f}, Rgb(26, 26, 28)), {0, 3.45f, 0.0f}, {4, 0, 0}));  // coal
    for (int i = 0; i < 5; ++i)
      p.push_back(At(MeshBuilder::Sphere(0.45f, 5, 4, Rgb(34, 34, 36)), {-0.9f + 0.45f * float(i), 3.7f, -1.2f + 0.6f * float(i % 3)}));
    // The footplate and the plate bridging the gap to the cab, and the footplate's side
    // panels; a player steps between tender and cab on them.
    p.push_back(At(MeshBuilder::Box({2.7f, 0.08f, kFootplateLength}, Rgb(110, 84, 60)), {0, kFloorTop - 0.04f, kFootplateZ}));
    for (float x : {-1.35f, 1.35f})
      p.push_back(At(MeshBuilder::Box({0.1f, 1.1f, kTenderFront - kBunkerFront}, kGreen),
                     {x, kFloorTop + 0.55f, (kTenderFront + kBunkerFront) * 0.5f}));
    p.push_back(At(MeshBuilder::Box({2.9f, 0.4f, 0.3f}, kRed), {0, 1.2f, -3.3f}));
    auto out = MeshBuilder::Merge(p);
    out->name = "Tender";
    return out;
  }();
  return m;
}

// A wheel with its axle along x, spokes and a brass hub, so its turning shows; the
// side its spokes face (`outwards` +1 for a wheel on the right-hand rail), the flange is on the other.
MeshPtr WheelMesh(float radius, float outwards) {
  std::vector<MeshBuilder::Part> p;
  p.push_back(At(MeshBuilder::Cylinder(radius, 0.16f, 14, kRed), {0, 0, 0}, {0, 0, 90}));
  p.push_back(At(MeshBuilder::Cylinder(radius * 1.06f, 0.08f, 14, kSteel), {-outwards * 0.06f, 0, 0}, {0, 0, 90}));
  for (float a : {0.0f, 60.0f, 120.0f})
    p.push_back(At(MeshBuilder::Box({0.2f, radius * 1.8f, 0.1f}, Rgb(230, 220, 200)), {outwards * 0.09f, 0, 0}, {a, 0, 0}));
  p.push_back(At(MeshBuilder::Cylinder(radius * 0.22f, 0.24f, 8, kBrass), {0, 0, 0}, {0, 0, 90}));
  auto out = MeshBuilder::Merge(p);
  out->name = "Wheel";
  return out;
}

engine::BoxCollider* Box(GameObject& on, const Vector3& center, const Vector3& size) {
  auto* c = on.AddComponent<engine::BoxCollider>();
  c->center = center;
  c->size = size;
  return c;
}
}  // namespace

void RegisterTrainTemplate() {
  engine::Templates::Register("Train", [](GameObject& root) {
    // One mesh per side, so every wheel shows its spokes outwards.
    static const MeshPtr driving[2] = {WheelMesh(0.75f, -1), WheelMesh(0.75f, 1)},
                         small[2] = {WheelMesh(0.45f, -1), WheelMesh(0.45f, 1)},
                         tenderWheel[2] = {WheelMesh(0.5f, -1), WheelMesh(0.5f, 1)};
    root.AddComponent<game::Train>();
    auto* body = root.AddComponent<engine::RigidBody>();
    body->isKinematic = true;
    body->useGravity = false;
    body->mass = 60000.0f;
    // Moved in the physics tick: drawn between steps, and the cab, the seated player and
    // the camera with it.
    body->interpolation = true;
    auto* wheels = root.AddComponent<game::TrainWheels>();
    // The train's origin is on the ground between the rails; the tender trails the engine.
    GameObject* loco = Visual(root.transform(), "Locomotive", LocomotiveBody());
    // The boiler and frame, solid from the cab's front wall (z -2.3) forwards: the cab is
    // open inside, up to the firebox door.
    Box(root, {0, 2.1f, 2.15f}, {2.6f, 2.4f, 8.9f});

    GameObject* cab = Visual(loco->transform(), "Cab", CabMesh(), {0, 1.68f, -3.8f});
    GameObject::Create("Seat Point", cab->transform())->transform()->SetLocalPosition(kSeat);
    // The cab floor, to stand on: its top at the cab's floor, half a metre deep (the frame
    // below), so nothing pressed onto it passes through.
    Box(root, {0, kFloorTop - 0.25f, -3.8f}, {2.8f, 0.5f, 3.0f});

    GameObject* chimney = Visual(loco->transform(), "Chimney", ChimneyMesh(), {0, 3.4f, 5.1f});
    GameObject* smoke = GameObject::Create("Smoke Point", chimney->transform());
    smoke->transform()->SetLocalPosition({0, 1.4f, 0});
    auto* particles = smoke->AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Smoke);
    particles->playOnAwake = true;

    auto wheel = [&](engine::Transform* parent, const MeshPtr& mesh, float radius, float x, float z) {
      GameObject* w = Visual(parent, "Wheel", mesh, {x, kRailTop + radius, z});
      wheels->wheels.push_back({w, radius});
    };
    // The wheels' treads run on the rail heads.
    for (int side = 0; side < 2; ++side) {
      const float x = side ? kRailX : -kRailX;
      for (float z : {2.3f, 0.6f, -1.1f}) wheel(loco->transform(), driving[side], 0.75f, x, z);
      wheel(loco->transform(), small[side], 0.45f, x, 4.6f);
      wheel(loco->transform(), small[side], 0.45f, x, -3.9f);
    }

    GameObject* tender = Visual(root.transform(), "Tender", TenderMesh(), {0, 0, -9.4f});
    // The bunker, the footplate with the plate to the cab, and the footplate's sides.
    Box(root, {0, 2.2f, -9.4f + (kBunkerFront + kTenderBack) * 0.5f}, {2.8f, 2.6f, kBunkerFront - kTenderBack});
    Box(root, {0, kFloorTop - 0.25f, -9.4f + kFootplateZ}, {2.8f, 0.5f, kFootplateLength});
    for (float x : {-1.35f, 1.35f})
      Box(root, {x, kFloorTop + 0.55f, -9.4f + (kTenderFront + kBunkerFront) * 0.5f}, {0.1f, 1.1f, kTenderFront - kBunkerFront});
    for (int side = 0; side < 2; ++side)
      for (float z : {-2.2f, 0.0f, 2.2f}) wheel(tender->transform(), tenderWheel[side], 0.5f, side ? kRailX : -kRailX, z);

    GameObject* audio = GameObject::Create("Train Audio Source", root.transform());
    audio->transform()->SetLocalPosition({0, 2.0f, 3.0f});
    auto* source = audio->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->outputAudioMixerGroup = "Sound";
    source->minDistance = 4.0f;
    source->maxDistance = 120.0f;

    root.SetLayerRecursively(static_cast<int>(game::Layer::Train));
    BuildTrainCab(root);  // after the layers: its zones keep their own
    BuildCabLights(root);
    BuildHeadlamp(root);
    BuildTrainSteam(root);
  });
}

}  // namespace content
