/*
 * Registers the templates of trade: money and bonds, ammunition, healing goods, the tutorial's
 * gold bar, the shop and two kinds of sell zone. BuildItem assembles the goods, and each builder
 * then fills in names, prices and flags; shop displays go through AddShopDisplay, which makes them
 * triggers without a body of their own. The shop rests on one index from 0 to 14 shared by
 * ShopDisplays, LookOf and the slots array in BuildShop, so their order must change together. A
 * sell zone looks up the Money template, and the shop and heal configs are copied into the
 * builders that use them.
 */
#include "content/templates/TradeTemplates.h"

#include <string>

#include "content/templates/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Outline.h"
#include "engine/ui/WorldLabel.h"
#include "game/core/GameLayers.h"
#include "game/items/Bonds.h"
#include "game/items/Bullets.h"
#include "game/items/HealBandage.h"
#include "game/items/HealSnakeOil.h"
#include "game/items/ItemObject.h"
#include "game/items/Money.h"
#include "game/items/SellZone.h"
#include "game/items/Shop.h"
#include "game/player/GrabberConfig.h"
#include "game/tutorial/TutorGold.h"

namespace content {
using engine::GameObject;
using game::Item;
using Type = Item::ItemType;
using Shape = game::ItemObject::ItemType;

namespace {

// The physical part every item shares: mesh, box collider on layer Item, body, outline.
template <class T>
T* BuildItem(GameObject& root, MeshPtr mesh, const Vector3& size, float mass, Shape shape) {
  root.SetLayer(game::Layer::Item);
  root.AddComponent<engine::MeshRenderer>(std::move(mesh), SharedLit());
  auto* box = root.AddComponent<engine::BoxCollider>();
  // The collider's size is given apart from the mesh and does not follow it: the tutorial's bar is
  // 0.09 high but its box 0.12. Check both when goods are resized.
  box->size = size;
  auto* body = root.AddComponent<engine::RigidBody>();
  body->mass = mass;
  body->angularDrag = 0.5f;
  body->interpolation = true;
  auto* outline = root.AddComponent<engine::Outline>();
  outline->OutlineWidth = 0.03f;
  // The colour comes from a default-constructed GrabberConfig, as in AddShopDisplay, so goods and
  // displays start out alike. Values changed in another GrabberConfig instance do not reach this
  // line.
  outline->OutlineColor = game::GrabberConfig{}.defaultOutlineColor;
  root.AddComponent<game::ItemObject>()->itemType = shape;
  // T needs a `col` list that accepts a collider. It is added last and returned, so each template
  // can set the fields of its own item type without looking the component up again.
  T* item = root.AddComponent<T>();
  item->col.emplace_back(box);
  return item;
}

engine::ui::WorldLabel* Label(engine::Transform* parent, const char* name, const Vector3& at, float size, const Color& color,
                              float maxDistance) {
  // The label is created without text. The signs set theirs straight afterwards; the other labels
  // are handed to an item or display component through one of its fields. `at` is relative to the
  // parent, so the label travels with it.
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(at);
  auto* label = g->AddComponent<engine::ui::WorldLabel>();
  label->fontSize = size;
  label->color = color;
  label->maxDistance = maxDistance;
  return label;
}

// A solid, invisible box collider (walls, counter tops) on a child of `root`.
void Solid(GameObject& root, const char* name, const Vector3& center, const Vector3& size) {
  // The child is not moved and gets no renderer: the collider's center carries the offset, so
  // these numbers can be compared directly with those of the drawn mesh.
  GameObject* g = GameObject::Create(name, root.transform());
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->center = center;
  box->size = size;
}

// ---- meshes of the goods (displays and the items of this file)
MeshPtr CashStack() {
  // The paper band is 0.082 deep around lower notes 0.08 deep, so its faces stand 0.001 clear of
  // them and do not flicker. The strip in AmmoBox does the same with 0.202 on 0.2.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.16f, 0.05f, 0.08f}, Rgb(96, 150, 88)), {0, 0, 0}),
                                               At(MeshBuilder::Box({0.16f, 0.03f, 0.08f}, Rgb(110, 166, 100)), {0.01f, 0.04f, 0.005f}, {0, 12, 0}),
                                               At(MeshBuilder::Box({0.04f, 0.09f, 0.082f}, Rgb(230, 220, 180)), {0, 0.02f, 0})});
  return m;
}
MeshPtr BondPaper() {
  // The layers end at different heights so that no two top faces coincide: the sheet at 0.010, the
  // red stripe at 0.012 and the seal at 0.014.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.22f, 0.02f, 0.15f}, Rgb(236, 226, 196)), {0, 0, 0}),
                                               At(MeshBuilder::Box({0.18f, 0.022f, 0.02f}, Rgb(150, 40, 40)), {0, 0.001f, 0.04f}),
                                               At(MeshBuilder::Cylinder(0.025f, 0.024f, 8, Rgb(196, 154, 60)), {0.06f, 0.002f, -0.03f})});
  return m;
}
MeshPtr AmmoBox(const Color& c) {
  // Not kept in a static, because the colour differs between calls: a static would freeze the
  // first one for all boxes. Each call therefore builds a new mesh.
  return MeshBuilder::Merge({At(MeshBuilder::Box({0.2f, 0.12f, 0.14f}, c), {0, 0, 0}),
                             At(MeshBuilder::Box({0.202f, 0.03f, 0.142f}, Rgb(60, 52, 40)), {0, 0.05f, 0})});
}
MeshPtr BandageRoll() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.06f, 0.1f, 10, Rgb(240, 236, 226)), {0, 0, 0}, {0, 0, 90}),
                                               At(MeshBuilder::Box({0.03f, 0.125f, 0.02f}, Rgb(200, 40, 40)), {0, 0, 0.05f})});
  return m;
}
MeshPtr OilBottle() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.06f, 0.16f, 8, Rgb(120, 70, 30)), {0, 0, 0}),
                                               At(MeshBuilder::Cylinder(0.02f, 0.07f, 6, Rgb(120, 70, 30)), {0, 0.11f, 0}),
                                               At(MeshBuilder::Cylinder(0.025f, 0.025f, 6, Rgb(40, 30, 20)), {0, 0.155f, 0}),
                                               At(MeshBuilder::Box({0.09f, 0.07f, 0.01f}, Rgb(230, 210, 150)), {0, 0, 0.058f})});
  return m;
}
MeshPtr Revolver() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.015f, 0.22f, 6, Rgb(70, 70, 76)), {0, 0.05f, 0.06f}, {90, 0, 0}),
                                               At(MeshBuilder::Cylinder(0.035f, 0.05f, 6, Rgb(90, 90, 96)), {0, 0.05f, -0.04f}, {90, 0, 0}),
                                               At(MeshBuilder::Box({0.035f, 0.1f, 0.05f}, Rgb(110, 70, 40)), {0, -0.02f, -0.09f}, {-20, 0, 0})});
  return m;
}
MeshPtr LongGun(const Color& stock, float barrel) {
  // The barrel is turned to lie along z and is centred at 0.2 whatever its length, so a longer one
  // grows both ways: 0.45 reaches from -0.025 to 0.425, 0.6 from -0.1 to 0.5. The stock's front
  // ends at 0.03, so a barrel shorter than 0.34 would come loose from it.
  return MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.015f, barrel, 6, Rgb(70, 70, 76)), {0, 0.03f, 0.2f}, {90, 0, 0}),
                             At(MeshBuilder::Box({0.04f, 0.06f, 0.3f}, stock), {0, 0.0f, -0.12f}),
                             At(MeshBuilder::Box({0.04f, 0.1f, 0.14f}, stock), {0, -0.03f, -0.3f})});
}
MeshPtr MolotovBottle() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.05f, 0.18f, 8, Rgb(70, 120, 60)), {0, 0, 0}),
                                               At(MeshBuilder::Cylinder(0.018f, 0.08f, 6, Rgb(70, 120, 60)), {0, 0.13f, 0}),
                                               At(MeshBuilder::Box({0.03f, 0.06f, 0.03f}, Rgb(230, 220, 200)), {0, 0.19f, 0})});
  return m;
}
MeshPtr ShovelMesh() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.015f, 0.5f, 6, Rgb(120, 84, 50)), {0, 0.05f, 0.05f}, {90, 0, 0}),
                                               At(MeshBuilder::Box({0.14f, 0.02f, 0.16f}, Rgb(130, 130, 136)), {0, 0.05f, -0.25f})});
  return m;
}
MeshPtr CoalLumps() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Sphere(0.09f, 6, 4, Rgb(30, 30, 32)), {0, 0, 0}),
                                               At(MeshBuilder::Sphere(0.06f, 5, 3, Rgb(45, 45, 48)), {0.08f, -0.02f, 0.03f})});
  return m;
}
MeshPtr TorchStick() {
  // The ember sits on the tilted stick's end: half its length is 0.18, and at 80 degrees that
  // gives about 0.18 along z and 0.03 up, added to the stick's own 0.03. Change the angle or
  // length and the ember must move too.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.02f, 0.36f, 6, Rgb(110, 72, 40)), {0, 0.03f, 0}, {80, 0, 0}),
                                               At(MeshBuilder::Sphere(0.04f, 6, 4, Rgb(255, 150, 40)), {0, 0.06f, 0.18f})});
  return m;
}
MeshPtr LampSmall() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.07f, 0.03f, 8, Rgb(40, 40, 44)), {0, -0.08f, 0}),
                                               At(MeshBuilder::Cylinder(0.055f, 0.14f, 8, Rgb(255, 226, 140)), {0, 0, 0}),
                                               At(MeshBuilder::Cone(0.075f, 0.06f, 8, Rgb(40, 40, 44)), {0, 0.1f, 0})});
  return m;
}
MeshPtr SheetStack() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.32f, 0.015f, 0.26f}, Rgb(150, 155, 160)), {0, 0, 0}),
                                               At(MeshBuilder::Box({0.32f, 0.015f, 0.26f}, Rgb(135, 140, 146)), {0.01f, 0.016f, 0.005f}, {0, 8, 0})});
  return m;
}
MeshPtr WireCoil() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.11f, 0.05f, 10, Rgb(100, 100, 104)), {0, 0, 0}),
                                               At(MeshBuilder::Cylinder(0.07f, 0.055f, 10, Rgb(60, 50, 40)), {0, 0, 0})});
  return m;
}

// ---- the shop building
constexpr float kCounterTop = 1.0f;
constexpr float kCounterX = -1.0f;          // the counter's middle, across
constexpr float kDisplaySpacing = 0.5f;     // along the counter
// The fifteen displays reach to 7 * 0.5 = 3.5 either way, which leaves 0.8 of counter at both
// ends. The side walls are written as plain numbers; their inner faces at 4.575 are just beyond
// the counter collider's end at 4.55, so a longer counter needs them moved.
constexpr float kHalfLength = 4.3f;

// What one display shows and how high it stands. `lift` becomes part of the display object's own
// height, so BuildShop has to take it off again when it places the labels.
struct DisplayLook {
  MeshPtr mesh;
  float lift;  // [m] the mesh's centre above the counter top
};

// `i` is the position in ShopDisplays. The default branch serves 14, the wire, and would also
// catch an index out of range. The lift makes up for meshes being modelled around their middle: an
// ammunition box 0.12 high is raised by 0.06 to stand on the counter.
DisplayLook LookOf(int i) {
  switch (i) {
    case 0: return {Revolver(), 0.08f};
    case 1: return {LongGun(Rgb(120, 80, 46), 0.45f), 0.08f};
    case 2: return {LongGun(Rgb(90, 60, 36), 0.6f), 0.08f};
    case 3: return {AmmoBox(Rgb(150, 120, 60)), 0.06f};
    case 4: return {AmmoBox(Rgb(160, 50, 40)), 0.06f};
    case 5: return {AmmoBox(Rgb(70, 100, 60)), 0.06f};
    case 6: return {MolotovBottle(), 0.09f};
    case 7: return {ShovelMesh(), 0.03f};
    case 8: return {BandageRoll(), 0.06f};
    case 9: return {OilBottle(), 0.08f};
    case 10: return {CoalLumps(), 0.09f};
    case 11: return {TorchStick(), 0.05f};
    case 12: return {LampSmall(), 0.1f};
    case 13: return {SheetStack(), 0.02f};
    default: return {WireCoil(), 0.03f};
  }
}

MeshPtr ShopShell() {
  const Color wood = Rgb(130, 92, 56), dark = Rgb(92, 64, 40), roof = Rgb(110, 60, 46), floor = Rgb(120, 100, 80);
  // Customers stand on the -x side, with the counter at -1 and the back wall at 2.6. The counter's
  // body starts on top of the 0.12 floor slab, so it is 0.88 high around y 0.56. The colours above
  // matter only on the first call, when this static is built.
  static const MeshPtr m = MeshBuilder::Merge({
      At(MeshBuilder::Box({4.2f, 0.12f, 9.4f}, floor), {0.6f, 0.06f, 0}),
      At(MeshBuilder::Box({0.8f, kCounterTop - 0.12f, 2 * kHalfLength + 0.4f}, dark), {kCounterX, (kCounterTop + 0.12f) * 0.5f, 0}),
      At(MeshBuilder::Box({0.95f, 0.06f, 2 * kHalfLength + 0.5f}, wood), {kCounterX, kCounterTop - 0.03f, 0}),
      At(MeshBuilder::Box({0.15f, 3.0f, 9.4f}, wood), {2.6f, 1.5f, 0}),
      At(MeshBuilder::Box({3.4f, 3.0f, 0.15f}, wood), {0.9f, 1.5f, 4.65f}),
      At(MeshBuilder::Box({3.4f, 3.0f, 0.15f}, wood), {0.9f, 1.5f, -4.65f}),
      At(MeshBuilder::Box({0.18f, 3.0f, 0.18f}, dark), {-1.4f, 1.5f, 4.6f}),
      At(MeshBuilder::Box({0.18f, 3.0f, 0.18f}, dark), {-1.4f, 1.5f, -4.6f}),
      At(MeshBuilder::Box({4.8f, 0.12f, 10.0f}, roof), {0.5f, 3.06f, 0}, {0, 0, -6}),
      // Shelves on the back wall, the stock behind the counter.
      At(MeshBuilder::Box({0.5f, 0.05f, 8.0f}, dark), {2.3f, 1.2f, 0}),
      At(MeshBuilder::Box({0.5f, 0.05f, 8.0f}, dark), {2.3f, 1.9f, 0}),
      At(MeshBuilder::Box({0.3f, 0.25f, 0.4f}, Rgb(150, 104, 58)), {2.3f, 1.35f, -2.0f}),
      At(MeshBuilder::Box({0.3f, 0.2f, 0.3f}, Rgb(160, 120, 70)), {2.3f, 2.03f, 1.5f}),
      // The sign board over the front.
      At(MeshBuilder::Box({0.08f, 0.6f, 3.0f}, Rgb(60, 40, 26)), {-1.45f, 2.6f, 0}),
  });
  return m;
}

void BuildShop(GameObject& root, const game::ShopConfig& config) {
  Visual(root.transform(), "Shell", ShopShell());
  // Collision is separate from the drawn shell, so these boxes repeat its numbers and must be
  // moved along with it. Here the counter is one block from the ground up to kCounterTop; the
  // roof, posts and shelves are only drawn.
  Solid(root, "Counter", {kCounterX, kCounterTop * 0.5f, 0}, {0.95f, kCounterTop, 2 * kHalfLength + 0.5f});
  Solid(root, "Back Wall", {2.6f, 1.5f, 0}, {0.15f, 3.0f, 9.4f});
  Solid(root, "Side Wall", {0.9f, 1.5f, 4.65f}, {3.4f, 3.0f, 0.15f});
  Solid(root, "Other Side Wall", {0.9f, 1.5f, -4.65f}, {3.4f, 3.0f, 0.15f});
  engine::ui::WorldLabel* sign = Label(root.transform(), "Sign", {-1.55f, 2.6f, 0}, 34.0f, Rgb(250, 226, 150), 60.0f);
  sign->text = "GENERAL STORE";

  auto* shop = root.AddComponent<game::Shop>();
  shop->config = config;
  // Addresses of the Shop's own references, in the order of ShopDisplays, so that one loop can
  // fill them. A swapped pair would put a display into the wrong field without any compile error,
  // since all have the same type.
  engine::Ref<game::ShopItem>* slots[] = {&shop->revolver, &shop->shotgun, &shop->riffle, &shop->revolverBullets,
                                          &shop->shotgunBullets, &shop->riffleBullets, &shop->molotov, &shop->shovel,
                                          &shop->healBandage, &shop->snakeOil, &shop->coal, &shop->torch, &shop->lamp,
                                          &shop->metalSheet, &shop->wire};
  for (int i = 0; i < 15; ++i) {
    const ShopDisplayEntry& entry = ShopDisplays()[i];
    const DisplayLook look = LookOf(i);
    // In a row along the counter's front edge, the first at the customer's left: a bought
    // copy appears at its display and its push toward the customer tips it off the edge,
    // to the customer's feet, out of the display's way.
    const float z = (7 - i) * kDisplaySpacing;
    GameObject* d = GameObject::Create(entry.display, root.transform());
    // The x of -1.48 is right at the counter board's front edge, -1.0 - 0.475 = -1.475, so about
    // half of the display's box hangs over the customer's side. Along z the row runs from 3.5 for
    // entry 0 through 0 for entry 7 to -3.5 for entry 14.
    d->transform()->SetLocalPosition({kCounterX - 0.48f, kCounterTop + look.lift, z});
    d->SetLayer(game::Layer::Item);
    d->AddComponent<engine::MeshRenderer>(look.mesh, SharedLit());
    // A trigger, so a bought copy spawned inside it is not thrown out; the template's name
    // is shown until the sold template exists.
    auto* display = AddShopDisplay(*d, {0, 0, 0}, {0.4f, 0.3f, 0.42f}, entry.itemTemplate,
                                   engine::Templates::Has(entry.itemTemplate) ? &engine::Templates::Find(entry.itemTemplate) : nullptr);
    // Name above, price below it: readable from the customer's side at arm's length.
    auto* name = Label(d->transform(), "Name", {0, 0.36f - look.lift, 0}, 17.0f, Rgb(250, 246, 230), 7.0f);
    // Taking off the lift puts the labels at one height along the whole row, 0.36 and 0.24 above
    // the counter top. For the revolver, lifted by 0.08, the local heights are 0.28 and 0.16.
    auto* price = Label(d->transform(), "Price", {0, 0.24f - look.lift, 0}, 20.0f, Rgb(255, 214, 90), 7.0f);
    display->nameText.emplace_back(name);
    display->priceText = price;
    *slots[i] = display;
  }
  // The auto turret's stand outside the counter's far end, on the customer's side: a
  // display of its own (the counter's fifteen are the price list's).
  if (engine::Templates::Has("Turret Stand"))
    engine::Instantiate(engine::Templates::Find("Turret Stand"), {kCounterX - 1.6f, 0.0f, -kHalfLength - 1.3f},
                        engine::Quaternion(1, 0, 0, 0), root.transform());
}

// ---- sell zones: a bin (or cart) with a trigger over it and a money tray beside it
void BuildSellZone(GameObject& root, bool enemyOnly) {
  const Color body = enemyOnly ? Rgb(90, 60, 50) : Rgb(120, 96, 60), rim = enemyOnly ? Rgb(150, 40, 30) : Rgb(200, 160, 60);
  // Built anew for each zone instead of kept in a static: the colours depend on `enemyOnly`, and a
  // static would give both kinds the colours of whichever was built first.
  const MeshPtr bin = MeshBuilder::Merge({
      At(MeshBuilder::Box({1.4f, 0.1f, 1.4f}, body), {0, 0.05f, 0}),
      At(MeshBuilder::Box({1.4f, 0.7f, 0.08f}, body), {0, 0.4f, 0.66f}),
      At(MeshBuilder::Box({1.4f, 0.7f, 0.08f}, body), {0, 0.4f, -0.66f}),
      At(MeshBuilder::Box({0.08f, 0.7f, 1.4f}, body), {0.66f, 0.4f, 0}),
      At(MeshBuilder::Box({0.08f, 0.7f, 1.4f}, body), {-0.66f, 0.4f, 0}),
      At(MeshBuilder::Box({1.5f, 0.06f, 0.12f}, rim), {0, 0.78f, 0.66f}),
      At(MeshBuilder::Box({1.5f, 0.06f, 0.12f}, rim), {0, 0.78f, -0.66f}),
      // The money tray on its post, on the customer's right.
      At(MeshBuilder::Cylinder(0.05f, 0.9f, 6, Rgb(70, 60, 50)), {-0.4f, 0.45f, -1.3f}),
      At(MeshBuilder::Box({0.6f, 0.05f, 0.5f}, Rgb(180, 150, 80)), {-0.4f, 0.92f, -1.3f}),
      // The signpost behind.
      At(MeshBuilder::Cylinder(0.05f, 2.2f, 6, Rgb(70, 60, 50)), {0.8f, 1.1f, 0.0f}),
      At(MeshBuilder::Box({0.06f, 0.5f, 1.4f}, rim), {0.8f, 2.1f, 0.0f}),
  });
  Visual(root.transform(), "Bin", bin);
  // The bin is a floor and four walls rather than one block, so that it stays hollow and items can
  // fall inside. The boxes repeat the drawn mesh's numbers; the rim and the signpost have no
  // collider.
  Solid(root, "Floor", {0, 0.05f, 0}, {1.4f, 0.1f, 1.4f});
  for (float s : {-1.0f, 1.0f}) {
    Solid(root, "Side", {0, 0.4f, s * 0.66f}, {1.4f, 0.7f, 0.08f});
    Solid(root, "End", {s * 0.66f, 0.4f, 0}, {0.08f, 0.7f, 1.4f});
  }
  Solid(root, "Tray", {-0.4f, 0.92f, -1.3f}, {0.6f, 0.05f, 0.5f});
  Solid(root, "Tray Post", {-0.4f, 0.45f, -1.3f}, {0.1f, 0.9f, 0.1f});
  engine::ui::WorldLabel* sign = Label(root.transform(), "Sign", {0.72f, 2.1f, 0}, 28.0f, Rgb(250, 240, 210), 40.0f);
  sign->text = enemyOnly ? "BOUNTIES\nremains only" : "SELL HERE";

  // The volume: the bin's inside and a little over its rim, so a dropped or thrown item
  // sells as it falls in, and one carried over the rim sells too.
  GameObject* volume = GameObject::Create("Sell Volume", root.transform());
  volume->SetLayer(game::Layer::Zone);
  volume->transform()->SetLocalPosition({0, 0.75f, 0});
  auto* box = volume->AddComponent<engine::BoxCollider>();
  // Centred at y 0.75, the box spans 0.2 to 1.3, while the solid walls end at 0.75. Its half width
  // of 0.6 keeps it inside the walls' inner faces at 0.62, so an item lying against the outside of
  // the bin does not touch it.
  box->size = {1.2f, 1.1f, 1.2f};
  box->isTrigger = true;
  auto* zone = volume->AddComponent<game::SellZone>();
  zone->sellOnlyEnemy = enemyOnly;
  // Looked up without the Has check that BuildShop makes for its goods, so "Money" has to be
  // registered by the time this builder runs. RegisterTradeTemplates registers it ahead of both
  // zones.
  zone->moneyTemplate = &engine::Templates::Find("Money");
  GameObject* point = GameObject::Create("Money Point", root.transform());
  // The tray's top is at 0.945, so the point is 0.105 above it, more than half the 0.1 height of
  // the money's collider. The tray begins at z -1.05 and the sell volume ends at -0.6, so money
  // lying there stays out of the trigger.
  point->transform()->SetLocalPosition({-0.4f, 1.05f, -1.3f});
  zone->moneyPoint = point;
  zone->moneyRotation = {0, 90, 0};
}

}  // namespace

const ShopDisplayEntry (&ShopDisplays())[15] {
  // The first string names the display object. The second serves twice: as the key for finding the
  // sold template and as the item name given to AddShopDisplay, so it must match a registered name
  // exactly. The array's size is part of the return type, and the loop in BuildShop repeats it as
  // 15.
  static const ShopDisplayEntry displays[15] = {
      {"Revolver Display", "Revolver"},
      {"Shotgun Display", "Shotgun"},
      {"Riffle Display", "Riffle"},
      {"Revolver Bullets Display", "Revolver Bullets"},
      {"Shotgun Bullets Display", "Shotgun Bullets"},
      {"Riffle Bullets Display", "Riffle Bullets"},
      {"Molotov Display", "Molotov"},
      {"Shovel Display", "Shovel"},
      {"Bandage Display", "Bandage"},
      {"Snake Oil Display", "Snake Oil"},
      {"Coal Display", "Coal"},
      {"Torch Display", "Torch"},
      {"Lamp Display", "Lamp"},
      {"Metal Sheet Display", "Metal Sheet"},
      {"Barbed Wire Display", "Barbed Wire"},
  };
  return displays;
}

void RegisterTradeTemplates(const game::ShopConfig& shopConfig, const game::HealConfig& healConfig) {
  using engine::Templates;
  auto cash = [](const char* name, const char* itemName, int value) {
    // The inner builder copies the name pointer and the value, because `cash` has returned by the
    // time a later instance could be built. The name must be a string literal or live as long.
    Templates::Register(name, [itemName, value](GameObject& root) {
      auto* money = BuildItem<game::Money>(root, CashStack(), {0.18f, 0.1f, 0.1f}, 0.3f, Shape::Rectangle);
      money->itemName = itemName;
      money->tags = "Collect it";
      money->itemType = Type::Money;
      money->grabItem = false;     // collected where it lies, never carried
      money->invisibleItem = true;
      money->moneyValue = value;
      money->valueText = Label(root.transform(), "Value", {0, 0.18f, 0}, 22.0f, Rgb(170, 240, 150), 8.0f);
    });
  };
  cash("Money", "Money", 0);  // worth the sold item's price, set by the sell zone
  cash("Cash", "Cash", 15);
  Templates::Register("Bonds", [](GameObject& root) {
    auto* bonds = BuildItem<game::Bonds>(root, BondPaper(), {0.22f, 0.04f, 0.15f}, 0.2f, Shape::Rectangle);
    bonds->itemName = "Bonds";
    bonds->tags = "Kept between runs";
    // Bonds carry the same item type as cash, so code that has to tell the two apart must go by
    // the component, game::Bonds or game::Money, and not by itemType.
    bonds->itemType = Type::Money;
    bonds->grabItem = false;
    bonds->invisibleItem = true;
    bonds->moneyValue = 5;
    bonds->valueText = Label(root.transform(), "Value", {0, 0.16f, 0}, 22.0f, Rgb(240, 220, 150), 8.0f);
  });

  struct Box {
    const char* name;
    const char* itemName;
    Type type;
    int count;
    Color color;
  };
  for (const Box& b : {Box{"Revolver Bullets", "Revolver\\nbullets", Type::RevolverBullets, 12, Rgb(150, 120, 60)},
                       Box{"Shotgun Bullets", "Shotgun\\nshells", Type::ShotgunBullets, 8, Rgb(160, 50, 40)},
                       Box{"Riffle Bullets", "Rifle\\ncartridges", Type::RiffleBullets, 10, Rgb(70, 100, 60)}}) {
    // `b` refers to an element of a temporary list that is gone after the loop, so the builder has
    // to capture the whole row by copy; a reference would dangle.
    Templates::Register(b.name, [b](GameObject& root) {
      auto* box = BuildItem<game::Bullets>(root, AmmoBox(b.color), {0.2f, 0.12f, 0.14f}, 0.6f, Shape::Cube);
      box->itemName = b.itemName;
      box->tags = "Ammunition: take it";
      box->itemType = b.type;
      box->bulletsCount = b.count;
      box->sell = true;
      box->price = 5;
      box->bulletsText = Label(root.transform(), "Label", {0, 0.2f, 0}, 16.0f, Rgb(240, 230, 200), 3.0f);
    });
  }
  // The config is copied into this builder and again into each item, so a later change to the
  // caller's object does not reach bandages. Snake Oil holds its own copy of the same values.
  Templates::Register("Bandage", [healConfig](GameObject& root) {
    auto* bandage = BuildItem<game::HealBandage>(root, BandageRoll(), {0.12f, 0.12f, 0.12f}, 0.2f, Shape::Cylinder);
    bandage->itemName = "Bandage";
    bandage->tags = "Hold it to heal";
    bandage->itemType = Type::HealBandage;
    bandage->multiple = true;
    bandage->sell = true;
    bandage->price = 5;
    bandage->healConfig = healConfig;
    bandage->localRotationInHand = {0, 30, 0};
  });
  Templates::Register("Snake Oil", [healConfig](GameObject& root) {
    auto* oil = BuildItem<game::HealSnakeOil>(root, OilBottle(), {0.12f, 0.2f, 0.12f}, 0.4f, Shape::Cylinder);
    oil->itemName = "Snake\\noil";
    oil->tags = "Heals slowly";
    oil->itemType = Type::HealSnakeOil;
    oil->multiple = true;
    oil->sell = true;
    oil->price = 12;
    oil->healConfig = healConfig;
  });

  // The tutorial's gold bar: a gold bar like any other to look at, sold like one, that
  // also moves the tutorial's first task on.
  Templates::Register("Tutorial Gold Bar", [](GameObject& root) {
    static const MeshPtr bar = MeshBuilder::Box({0.28f, 0.09f, 0.12f}, Rgb(232, 184, 48));
    auto* gold = BuildItem<game::TutorGold>(root, bar, {0.28f, 0.12f, 0.14f}, 3.0f, Shape::Rectangle);
    gold->itemName = "Gold bar";
    gold->tags = "Sells well";
    gold->sell = true;
    gold->price = 100;
    gold->multiple = true;
    // The same type that AddShopDisplay gives to the displays. What marks a display is its
    // `shopItem` flag, which is not set here, so itemType alone does not tell this bar from goods
    // on the counter.
    gold->itemType = Type::ShopItem;
    gold->localRotationInHand = {0, 30, 0};
  });

  Templates::Register("Shop", [shopConfig](GameObject& root) { BuildShop(root, shopConfig); });
  Templates::Register("Sell Zone", [](GameObject& root) { BuildSellZone(root, false); });
  Templates::Register("Enemy Sell Zone", [](GameObject& root) { BuildSellZone(root, true); });
}

// Turns an object the caller has made into something on sale: trigger, outline and ShopItem.
// Renderer, layer, position and labels stay with the caller, as BuildShop shows. No RigidBody is
// added, unlike in BuildItem, so the display is not a loose body that falls or gets pushed.
game::ShopItem* AddShopDisplay(GameObject& display, const engine::Vector3& boxCenter, const engine::Vector3& boxSize,
                               std::string itemName, const engine::Template* sold) {
  auto* box = display.AddComponent<engine::BoxCollider>();
  box->center = boxCenter;
  box->size = boxSize;
  box->isTrigger = true;
  auto* outline = display.AddComponent<engine::Outline>();
  outline->OutlineWidth = 0.025f;
  outline->OutlineColor = game::GrabberConfig{}.defaultOutlineColor;
  auto* shop = display.AddComponent<game::ShopItem>();
  shop->col.emplace_back(box);
  shop->shopItem = true;
  shop->grabItem = false;
  shop->itemType = Item::ItemType::ShopItem;
  shop->itemName = std::move(itemName);
  // May be null: BuildShop passes null when the template is not registered at the time the shop is
  // built. The pointer is not resolved again here, so a template registered later does not fill it
  // in.
  shop->itemTemplate = sold;
  return shop;
}

}  // namespace content
