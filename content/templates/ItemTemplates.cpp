/*
 * Registers builder functions that assemble carryable objects, plus one inventory slot widget,
 * from engine components. A physical item passes a mesh, box size, mass and shape to BuildItem,
 * which fits the shared components and returns the Item, and the builder then fills in what makes
 * that item different. The bag and the slot are put together by hand, since neither is a loose
 * physical body. Meshes come from functions that each build their mesh once and then hand out the
 * same pointer, so copies of an item share geometry. The name list is separate from the
 * registrations: adding a template does not list it, and listing a name does not register it.
 */
#include "content/templates/ItemTemplates.h"

#include <map>

#include "content/templates/Shapes.h"
#include "content/templates/WeaponTemplates.h"
#include "content/ui/ModeGlyphs.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WorldLabel.h"
#include "game/ui/AdaptiveSlicedImage.h"
#include "game/core/GameLayers.h"
#include "game/items/Bag.h"
#include "game/items/ItemObject.h"
#include "game/player/GrabberConfig.h"
#include "game/player/InventorySlot.h"

namespace content {
using engine::GameObject;
using game::Item;
using Type = Item::ItemType;

namespace {

// What differs between physical items at the level of components. Gameplay values such as price or
// fuel are not here; the builders set them on the Item that BuildItem returns.
struct ItemLook {
  const char* name;
  MeshPtr mesh;
  // Given apart from the mesh, so it need not match it: the gold bar's mesh is 0.09 high but its
  // box is 0.12, and the metal sheet's is 0.02 thick against 0.03.
  Vector3 size;  // of the box collider
  float mass;
  // The shape class for ItemObject, a different enum from Item::ItemType (aliased here as Type),
  // which says how the item is used.
  game::ItemObject::ItemType shape;
};

// The common part of every physical item: the mesh, a box collider on layer Item, a body
// and the outline highlight (found by SetRefs on the item's own object).
Item* BuildItem(GameObject& root, const ItemLook& look) {
  root.SetLayer(game::Layer::Item);
  root.AddComponent<engine::MeshRenderer>(look.mesh, SharedLit());
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = look.size;
  auto* body = root.AddComponent<engine::RigidBody>();
  body->mass = look.mass;
  body->angularDrag = 0.5f;
  body->interpolation = true;  // falls, slides and swings smoothly at any frame rate
  auto* outline = root.AddComponent<engine::Outline>();
  outline->OutlineWidth = 0.03f;
  // Read from a default-constructed GrabberConfig, so items follow the default written in that
  // struct, not values set on some other instance.
  outline->OutlineColor = game::GrabberConfig{}.defaultOutlineColor;  // an item not pinned
  root.AddComponent<game::ItemObject>()->itemType = look.shape;
  auto* item = root.AddComponent<Item>();
  // The Item keeps its own list of colliders. A builder that adds another collider to an item has
  // to append it here too, or the list will not include it.
  item->col.emplace_back(box);
  return item;
}

// Puts the light on a child object, so it moves and turns with the item; `at` is in the item's
// local space.
void PointLight(GameObject& root, const Vector3& at, const Color& c, float range, float intensity) {
  GameObject* g = GameObject::Create("Light", root.transform());
  g->transform()->SetLocalPosition(at);
  auto* light = g->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = c;
  light->range = range;
  light->intensity = intensity;
}

MeshPtr CoalMesh() {
  // The function-local static is built on the first call and lives until the program ends; the
  // other mesh functions work the same way.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Sphere(0.13f, 6, 4, Rgb(30, 30, 32)), {0, 0, 0}),
                                               At(MeshBuilder::Sphere(0.08f, 5, 3, Rgb(45, 45, 48)), {0.08f, 0.04f, 0.02f})});
  return m;
}
MeshPtr GoldMesh() {
  static const MeshPtr m = MeshBuilder::Box({0.28f, 0.09f, 0.12f}, Rgb(232, 184, 48));
  return m;
}
MeshPtr SheetMesh() {
  static const MeshPtr m = MeshBuilder::Box({0.9f, 0.02f, 0.6f}, Rgb(150, 155, 160));
  return m;
}
MeshPtr LampMesh() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.09f, 0.04f, 8, Rgb(40, 40, 44)), {0, -0.13f, 0}),
                                               At(MeshBuilder::Cylinder(0.07f, 0.2f, 8, Rgb(255, 226, 140)), {0, 0, 0}),
                                               At(MeshBuilder::Cone(0.1f, 0.08f, 8, Rgb(40, 40, 44)), {0, 0.14f, 0})});
  return m;
}
MeshPtr TorchMesh() {
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Cylinder(0.025f, 0.5f, 6, Rgb(110, 72, 40)), {0, 0, 0}),
                                               At(MeshBuilder::Sphere(0.05f, 6, 4, Rgb(255, 150, 40)), {0, 0.27f, 0})});
  return m;
}
MeshPtr CrateMesh() {
  // The two bands are 0.62 wide around a 0.6 box, so they stand out 0.01 on each side and their
  // faces never coincide with the crate's, which would flicker.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.6f, 0.6f, 0.6f}, Rgb(150, 104, 58)), {0, 0, 0}),
                                               At(MeshBuilder::Box({0.62f, 0.08f, 0.62f}, Rgb(110, 74, 40)), {0, 0.2f, 0}),
                                               At(MeshBuilder::Box({0.62f, 0.08f, 0.62f}, Rgb(110, 74, 40)), {0, -0.2f, 0})});
  return m;
}
MeshPtr CashMesh() {
  // The paper strip is larger than the bundle by 0.002 in height and depth, just enough to keep
  // its faces 0.001 clear of the notes.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.16f, 0.05f, 0.08f}, Rgb(96, 150, 88)), {0, 0, 0}),
                                               At(MeshBuilder::Box({0.04f, 0.052f, 0.082f}, Rgb(230, 220, 180)), {0, 0, 0})});
  return m;
}
MeshPtr BagMesh() {
  // A leather satchel: the body, its flap over the front with a brass buckle, a pocket, and
  // a carrying handle arched over the top.
  static const MeshPtr m = MeshBuilder::Merge({At(MeshBuilder::Box({0.3f, 0.3f, 0.16f}, Rgb(120, 86, 52)), {0, 0, 0}),
                                               At(MeshBuilder::Box({0.31f, 0.05f, 0.17f}, Rgb(92, 64, 38)), {0, 0.14f, 0}),
                                               At(MeshBuilder::Box({0.31f, 0.12f, 0.02f}, Rgb(92, 64, 38)), {0, 0.09f, 0.085f}),
                                               At(MeshBuilder::Box({0.05f, 0.04f, 0.02f}, Rgb(204, 162, 72)), {0, 0.03f, 0.095f}),
                                               At(MeshBuilder::Box({0.2f, 0.1f, 0.03f}, Rgb(104, 74, 44)), {0, -0.08f, 0.09f}),
                                               At(MeshBuilder::Box({0.025f, 0.1f, 0.03f}, Rgb(70, 48, 30)), {-0.08f, 0.21f, 0}),
                                               At(MeshBuilder::Box({0.025f, 0.1f, 0.03f}, Rgb(70, 48, 30)), {0.08f, 0.21f, 0}),
                                               At(MeshBuilder::Box({0.185f, 0.025f, 0.03f}, Rgb(70, 48, 30)), {0, 0.26f, 0})});
  return m;
}

}  // namespace

const std::vector<const char*>& ItemTemplateNames() {
  // Filled once, on the first call, so weapon names added later would not appear. Only the
  // pointers are copied: the weapon name strings must stay alive as long as this list is used.
  static const std::vector<const char*> names = [] {
    std::vector<const char*> n = {"Bag", "Gold Bar", "Cash Bundle", "Lamp", "Torch", "Coal", "Metal Sheet", "Crate", "Bandage", "Snake Oil"};
    for (const char* w : WeaponTemplateNames()) n.push_back(w);
    return n;
  }();
  return names;
}

// Each builder gets the root object to fill in, and Item fields it does not set keep their
// defaults. The bag's builder holds `bagConfig` by reference, so the config must stay alive for as
// long as that builder can run.
void RegisterItemTemplates(const game::BagConfig& bagConfig) {
  using engine::Templates;
  Templates::Register("Coal", [](GameObject& root) {
    Item* item = BuildItem(root, {"Coal", CoalMesh(), Vector3(0.26f), 2.0f, game::ItemObject::ItemType::Cube});
    item->itemName = "Coal";
    item->tags = "Fuel for the locomotive";
    item->fuel = true;
    item->fuelValue = 25.0f;  // a quarter of the tank
    item->itemType = Type::GrabItem;
  });
  Templates::Register("Gold Bar", [](GameObject& root) {
    Item* item = BuildItem(root, {"Gold Bar", GoldMesh(), {0.28f, 0.12f, 0.14f}, 3.0f, game::ItemObject::ItemType::Rectangle});
    // A separate string from the template key: lookups use "Gold Bar", with a capital B.
    item->itemName = "Gold bar";
    item->tags = "Sells well";
    item->sell = true;
    item->price = 100;
    item->multiple = true;
    item->itemType = Type::ShopItem;
    item->localRotationInHand = {0, 30, 0};
  });
  Templates::Register("Metal Sheet", [](GameObject& root) {
    Item* item = BuildItem(root, {"Metal Sheet", SheetMesh(), {0.9f, 0.03f, 0.6f}, 6.0f, game::ItemObject::ItemType::Rectangle2});
    item->itemName = "Metal sheet";
    item->tags = "Pin it to the train";
    item->itemType = Type::GrabItem;
  });
  Templates::Register("Lamp", [](GameObject& root) {
    Item* item = BuildItem(root, {"Lamp", LampMesh(), {0.2f, 0.32f, 0.2f}, 1.5f, game::ItemObject::ItemType::Cylinder});
    item->itemName = "Lamp";
    item->tags = "Lights the way";
    item->itemType = Type::Lamp;
    PointLight(root, {0, 0.02f, 0}, Color(1.0f, 0.85f, 0.55f, 1.0f), 6.0f, 1.4f);
  });
  Templates::Register("Torch", [](GameObject& root) {
    Item* item = BuildItem(root, {"Torch", TorchMesh(), {0.08f, 0.55f, 0.08f}, 0.8f, game::ItemObject::ItemType::Cylinder});
    item->itemName = "Torch";
    item->tags = "Burns bright";
    item->itemType = Type::Torch;
    item->localRotationInHand = {-20, 0, 0};
    // Just above the centre of the burning head, which sits at 0.27, so the light moves with the
    // flame end when the torch is tilted.
    PointLight(root, {0, 0.32f, 0}, Color(1.0f, 0.6f, 0.25f, 1.0f), 5.0f, 1.6f);
  });
  Templates::Register("Crate", [](GameObject& root) {
    Item* item = BuildItem(root, {"Crate", CrateMesh(), Vector3(0.6f), 8.0f, game::ItemObject::ItemType::Cube});
    item->itemName = "Crate";
    item->tags = "Heavy";
    item->itemType = Type::GrabItem;
  });
  Templates::Register("Cash Bundle", [](GameObject& root) {
    Item* item = BuildItem(root, {"Cash Bundle", CashMesh(), {0.18f, 0.1f, 0.1f}, 0.8f, game::ItemObject::ItemType::Rectangle});
    item->itemName = "Cash\\nbundle";
    item->tags = "Stacks in one slot";
    item->multiple = true;
    item->itemType = Type::Money;
  });

  // The bag: no body, no collider, no highlight; a world label shows "count/capacity".
  Templates::Register("Bag", [&bagConfig](GameObject& root) {
    root.SetLayer(game::Layer::HandItem);
    root.AddComponent<engine::MeshRenderer>(BagMesh(), SharedLit());
    root.AddComponent<game::ItemObject>()->itemType = game::ItemObject::ItemType::Bag;
    // Bag carries the item fields itself, so no separate Item is added as BuildItem would do.
    auto* bag = root.AddComponent<game::Bag>();
    bag->config = bagConfig;
    bag->itemName = "Bag";
    bag->itemType = Type::Bag;
    bag->grabItem = false;
    GameObject* panel = GameObject::Create("Label Panel", root.transform());
    // The handle's top bar is centred at 0.26 and 0.025 thick, so it ends at 0.2725 and the
    // label's origin clears it by about 0.06.
    panel->transform()->SetLocalPosition({0, 0.33f, 0});  // above the handle
    auto* label = panel->AddComponent<engine::ui::WorldLabel>();
    // The starting text for an empty bag, taken from the copied config; with a maxCount of 10 it
    // reads "0/10". The label is handed to the bag below as countText.
    label->text = "0/" + std::to_string(bag->config.maxCount);
    label->fontSize = 26.0f;
    bag->localCanvas = panel;
    bag->countText = label;
  });

  // A slot of the bar: a button (a tap selects it) over a framed background, the item
  // picture, its number key (top left, desktop) and the stack count (bottom right).
  Templates::Register("Inventory Slot", [](GameObject& root) {
    root.SetLayer(engine::Layer::UI);
    auto* button = root.AddComponent<engine::ui::Button>();
    button->sizeDelta = {120.0f, 120.0f};
    // Zero in every channel, so the button itself is invisible and serves as the tap area; the
    // frame is drawn by the background child.
    button->color = Color(0.0f);
    auto* slot = root.AddComponent<game::InventorySlot>();
    button->onClick.Add(slot, &game::InventorySlot::Select);
    // Children are added from back to front: frame, picture, then the two labels, so the text
    // stays readable over the picture.
    auto* background = engine::ui::AddControl<engine::ui::Image>("Background", root.transform());
    background->Stretch();
    background->type = engine::ui::Image::Type::Sliced;
    background->sprite = SlotFrame();
    background->pixelsPerUnitMultiplier = 1.4f;
    background->gameObject()->AddComponent<game::AdaptiveSlicedImage>();  // the frame keeps its weight as the bar shrinks
    // Lets a tap pass through to the button on the root; the picture is set the same way for the
    // same reason.
    background->raycastTarget = false;
    auto* picture = engine::ui::AddControl<engine::ui::Image>("Item Image", root.transform());
    picture->sizeDelta = {96.0f, 96.0f};
    picture->raycastTarget = false;
    auto* number = engine::ui::AddControl<engine::ui::Label>("Number", root.transform());
    number->SetRect({0.0f, 1.0f}, {12.0f, -8.0f}, {40.0f, 30.0f}, {0.0f, 1.0f});
    number->fontSize = 26.0f;
    number->alignment = engine::ui::TextAnchor::UpperLeft;
    number->color = Color(1.0f, 0.93f, 0.7f, 1.0f);
    auto* count = engine::ui::AddControl<engine::ui::Label>("Count", root.transform());
    // Anchored and pivoted at the bottom right corner: in the 120 wide slot it covers x from 40 to
    // 110 and y from 6 to 44, below the key number, which covers y from 82 to 112.
    count->SetRect({1.0f, 0.0f}, {-10.0f, 6.0f}, {70.0f, 38.0f}, {1.0f, 0.0f});
    count->fontSize = 34.0f;
    count->alignment = engine::ui::TextAnchor::LowerRight;
    slot->background = background;
    slot->itemImage = picture;
    slot->countText = count;
  });
}

}  // namespace content
