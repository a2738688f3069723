#include "content/templates/TrainCab.h"

#include <string>
#include <vector>

#include "content/templates/Shapes.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameLayers.h"
#include "game/train/Train.h"
#include "game/train/TrainControlZone.h"
#include "game/train/TrainFixedZone.h"
#include "game/train/TrainFuelZone.h"
#include "game/train/TrainMeter.h"

namespace content {
using engine::GameObject;
using engine::Transform;

namespace {
// Cab-local layout (the cab's origin is on its floor, +z towards the boiler).
constexpr float kWallX = 1.35f;        // the side walls' inner planes
constexpr float kDoorBack = -1.5f;     // the doorways run from the open back ...
constexpr float kDoorFront = -0.1f;    // ... to here
constexpr float kWallTop = 2.6f;
constexpr float kFrontWallZ = 1.45f;   // the front wall over the boiler's back
constexpr float kFireboxFace = 0.85f;  // the firebox door's face, 0.6 before the wall
constexpr float kBackheadZ = 1.38f;    // the gauges sit on the boiler's back plate
constexpr float kGaugeY = 1.45f;
constexpr float kNeedleSweep = 120.0f; // [degrees] either side of straight up

const engine::MaterialPtr& GaugeMaterial() {
  // Lit like the rest of the cab: by night the dials read in the lantern's light.
  static const engine::MaterialPtr m = [] {
    auto mat = engine::Material::Create("Lit");
    mat->name = "Gauge";
    mat->SetColor(Color(0.64f, 0.64f, 0.64f, 1.0f));  // the cream face under the day's light stays short of white
    return mat;
  }();
  return m;
}

GameObject* Draw(Transform* parent, const char* name, MeshPtr mesh, const Vector3& at, const engine::MaterialPtr& mat) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(at);
  g->AddComponent<engine::MeshRenderer>(std::move(mesh), mat);
  return g;
}

// A dial in its own frame: the face lies in local xz, the driver looks down local -y.
MeshPtr DialMesh() {
  static const MeshPtr m = [] {
    std::vector<MeshBuilder::Part> p;
    p.push_back(At(MeshBuilder::Cylinder(0.25f, 0.05f, 20, Rgb(200, 162, 72)), {0, 0, 0}));
    p.push_back(At(MeshBuilder::Cylinder(0.215f, 0.02f, 20, Rgb(238, 232, 214)), {0, 0.03f, 0}));
    for (int i = 0; i <= 8; ++i) {
      const float a = -kNeedleSweep + float(i) * (2.0f * kNeedleSweep / 8.0f);
      const float r = a * engine::Mathf::Deg2Rad;
      const bool major = i % 2 == 0;
      const Vector3 at(std::sin(r) * 0.18f, 0.045f, std::cos(r) * 0.18f);
      p.push_back(At(MeshBuilder::Box({0.012f, 0.01f, major ? 0.05f : 0.03f}, Rgb(30, 30, 34)), at, {0, a, 0}));
    }
    p.push_back(At(MeshBuilder::Box({0.05f, 0.01f, 0.03f}, Rgb(170, 30, 26)), {0.15f, 0.045f, -0.17f}));  // the red end of the scale
    auto out = MeshBuilder::Merge(p);
    out->name = "Dial";
    return out;
  }();
  return m;
}

MeshPtr NeedleMesh() {
  static const MeshPtr m = [] {
    auto out = MeshBuilder::Merge({At(MeshBuilder::Box({0.022f, 0.012f, 0.19f}, Rgb(180, 28, 24)), {0, 0.06f, 0.075f}),
                                   At(MeshBuilder::Cylinder(0.025f, 0.02f, 8, Rgb(30, 30, 34)), {0, 0.065f, 0})});
    out->name = "Needle";
    return out;
  }();
  return m;
}

engine::ui::WorldLabel* Label(Transform* parent, const char* name, const Vector3& at, float size) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(at);
  auto* l = g->AddComponent<engine::ui::WorldLabel>();
  l->fontSize = size;
  l->maxDistance = 3.0f;  // only from inside the cab: the labels draw over everything
  return l;
}

game::TrainMeter* Gauge(Transform* cab, const char* name, float x) {
  GameObject* g = GameObject::Create(name, cab);
  g->transform()->SetLocalPosition({x, kGaugeY, kBackheadZ});
  g->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the face's local +y towards the driver
  g->AddComponent<engine::MeshRenderer>(DialMesh(), GaugeMaterial());
  GameObject* arrow = Draw(g->transform(), "Arrow", NeedleMesh(), Vector3(0.0f), GaugeMaterial());
  auto* meter = g->AddComponent<game::TrainMeter>();
  meter->arrow = arrow->transform();
  meter->minRotation = -kNeedleSweep;
  meter->maxRotation = kNeedleSweep;
  meter->meterText = Label(cab, (std::string(name) + " Text").c_str(), {x, kGaugeY - 0.36f, kBackheadZ - 0.05f}, 30.0f);
  return meter;
}

template <class Zone>
GameObject* TriggerZone(Transform* parent, const char* name, game::Layer layer, const Vector3& at, const Vector3& size) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(at);
  g->SetLayer(layer);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  g->AddComponent<Zone>();
  return g;
}
}  // namespace

void BuildTrainCab(GameObject& root) {
  auto* train = root.GetComponent<game::Train>();
  Transform* cab = root.transform()->Find("Locomotive/Cab");
  if (!train || !cab) {
    engine::Log::Error("Train template: the cab needs a Train and a \"Locomotive/Cab\" child");
    return;
  }
  train->playerPoint = cab->Find("Seat Point");
  if (Transform* smoke = root.transform()->Find("Locomotive/Chimney/Smoke Point")) {
    train->smokeParticle = smoke->gameObject()->GetComponent<engine::ParticleSystem>();
    // The dashboard starts it once the train moves.
    if (train->smokeParticle) train->smokeParticle->playOnAwake = false;
  }

  // The side walls stand on the cab floor, solid up to the doorways at the back.
  const Vector3 cabAt = cab->localPosition() + cab->parent()->localPosition();
  const float wallLength = 1.5f - kDoorFront;
  for (float x : {-kWallX, kWallX}) {
    auto* wall = root.AddComponent<engine::BoxCollider>();
    wall->center = cabAt + Vector3(x, kWallTop * 0.5f, kDoorFront + wallLength * 0.5f);
    wall->size = {0.1f, kWallTop, wallLength};
  }

  // The front wall (its windows look onto the boiler, so it is solid all over) and the
  // firebox below it. The firebox door's face is solid; the fuel zone stands in front of it
  // in the open cab, so coal held or thrown against the door falls into the zone.
  auto* front = root.AddComponent<engine::BoxCollider>();
  front->center = cabAt + Vector3(0.0f, kWallTop * 0.5f, kFrontWallZ);
  front->size = {2.8f, kWallTop, 0.1f};
  auto* firebox = root.AddComponent<engine::BoxCollider>();
  firebox->center = cabAt + Vector3(0.0f, 0.5f, (kFireboxFace + kFrontWallZ) * 0.5f);
  firebox->size = {1.0f, 0.9f, kFrontWallZ - kFireboxFace};

  // The driver's seat: standing up, the player stands on it.
  const Vector3 seatAt = train->playerPoint ? train->playerPoint->localPosition() : Vector3(0.8f, 0.5f, -0.6f);
  auto* seatBox = root.AddComponent<engine::BoxCollider>();
  seatBox->center = cabAt + Vector3(seatAt.x, seatAt.y * 0.5f, seatAt.z);
  seatBox->size = {0.5f, seatAt.y, 0.5f};

  // The dashboard on the back plate, in front of the seat.
  train->speedMeter = Gauge(cab, "Speed Gauge", 0.42f);
  train->fuelMeter = Gauge(cab, "Fuel Gauge", 1.02f);
  train->mileageText = Label(cab, "Mileage Text", {-0.45f, 1.51f, kBackheadZ - 0.05f}, 30.0f);
  train->timeText = Label(cab, "Time Text", {-0.45f, 1.17f, kBackheadZ - 0.05f}, 40.0f);
  Draw(cab, "Clock Plate", MeshBuilder::Box({0.7f, 0.66f, 0.03f}, Rgb(28, 30, 34)), {-0.45f, 1.33f, kBackheadZ + 0.02f},
       GaugeMaterial());

  // The seat zone: a driver's-side box around the seat, small enough that walking about
  // the cab does not sit the player down by accident.
  TriggerZone<game::TrainControlZone>(cab, "Control Zone", game::Layer::Zone, seatAt + Vector3(0, 0.4f, 0),
                                      {0.7f, 1.2f, 0.7f});
  // The firebox door takes coal: the zone reaches half a metre into the cab from the door's
  // face, from the floor to a little above the door.
  TriggerZone<game::TrainFuelZone>(cab, "Fuel Zone", game::Layer::FuelZone, {0, 0.6f, kFireboxFace - 0.15f},
                                   {1.2f, 1.2f, 0.7f});
  // The whole train, from just above its floors: a body inside rides along, while one
  // standing on the ground beside the train (its head below the zone) does not.
  TriggerZone<game::TrainFixedZone>(root.transform(), "Fixed Zone", game::Layer::Zone, {0, 3.45f, -3.0f},
                                    {3.0f, 3.1f, 20.0f});
}

}  // namespace content
