/*
 * Builds the canvas for handling items and lays out the goods found at the start. BuildItemsHud
 * gets the grabber and the inventory from CreatePlayerTools, makes the buttons, slot bar, labels
 * and bandage bar, and stores them in the fields of those two components. All of this happens
 * between BeginConstruction and EndConstruction, so neither component wakes with half its
 * references. PlaceStartItems is independent of the canvas and puts instances of the item
 * templates into the world.
 */
#include "content/scenes/ItemsHud.h"

#include "content/templates/Shapes.h"
#include "engine/physics/BoxCollider.h"
#include "content/templates/ItemTemplates.h"
#include "content/ui/ItemIcons.h"
#include "content/ui/ModeGlyphs.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/player/PlayerTools.h"
#include "game/ui/AdaptiveUI.h"
#include "game/ui/AdaptiveUIBoth.h"
#include "game/ui/SlotBarLayout.h"
#include "game/ui/SlotNumbers.h"

namespace content {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::AddControl;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using Type = game::Item::ItemType;

namespace {

// The parts of a button that the caller wires to the grabber or the inventory. The key hint is not
// among them, since it is set once and then left alone.
struct HudButton {
  Button* button;
  Image* image;
  Label* text;
};

// A round-cornered button with an icon on its left and a text label; `key` adds a hint.
HudButton MakeButton(const char* name, engine::Transform* parent, const Vector2& anchor, const Vector2& at,
                     const char* key) {
  auto* b = AddControl<Button>(name, parent);
  b->SetRect(anchor, at, {260.0f, 96.0f});
  auto* icon = AddControl<Image>("Icon", b->transform());
  // With centred pivots the icon covers 20 to 84 from the button's left edge and the text 85 to
  // 255, which just fits the width of 260.
  icon->SetRect({0.0f, 0.5f}, {52.0f, 0.0f}, {64.0f, 64.0f});
  icon->raycastTarget = false;
  auto* text = AddControl<Label>("Text", b->transform());
  text->SetRect({0.0f, 0.5f}, {170.0f, 0.0f}, {170.0f, 80.0f});
  text->fontSize = 38.0f;
  // A null key means no hint at all, which is how the touch layout asks for a plain button.
  if (key) {
    auto* hint = AddControl<Label>("Key", b->transform());
    hint->SetRect({1.0f, 1.0f}, {-22.0f, -16.0f}, {40.0f, 30.0f});
    hint->fontSize = 24.0f;
    hint->text = key;
    hint->color = engine::Color(1.0f, 0.9f, 0.5f, 1.0f);
  }
  return {b, icon, text};
}

// The box is 1.4 times the font size high, so a 40 point label gets 56 units.
Label* MakeLabel(const char* name, engine::Transform* parent, const Vector2& anchor, const Vector2& at, float size,
                 const char* text = "") {
  auto* l = AddControl<Label>(name, parent);
  l->SetRect(anchor, at, {900.0f, size * 1.4f});
  l->fontSize = size;
  l->text = text;
  return l;
}

engine::ui::SpriteRef Icon(const char* name, const engine::Color& c) { return ModeGlyph(name, c); }

}  // namespace

// `desktop` decides only whether key hints and slot numbers are shown; the layout is the same
// either way. An engine must be current, and there must be no early return before EndConstruction,
// or the construction would stay open.
ItemsHud BuildItemsHud(engine::Camera* camera, bool desktop, const game::GrabberConfig& grabberConfig,
                       const game::InventoryConfig& inventoryConfig) {
  ItemsHud hud;
  // Wired first, woken after: the grabber and the inventory hook their buttons on enable.
  engine::Engine::current->BeginConstruction();

  GameObject* canvasObject = GameObject::Create("Items HUD");
  canvasObject->SetLayer(engine::Layer::UI);
  // Lower than the end-zone canvas at 12, so the end panel covers these controls.
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
  hud.canvas = canvasObject;
  engine::Transform* root = canvasObject->transform();

  const game::PlayerTools tools = game::CreatePlayerTools(camera, grabberConfig, inventoryConfig);
  game::Grabber* grabber = tools.grabber;
  hud.grabber = grabber;
  // The grabber gets its full set of pictures here, because the interact button has a single image
  // for five of them and the pin button one for the other two.
  grabber->takeSprite = Icon("Grab", engine::Color(0.45f, 0.8f, 0.45f, 1.0f));
  grabber->putSprite = Icon("Put", engine::Color(0.85f, 0.75f, 0.4f, 1.0f));
  grabber->buySprite = Icon("Buy", engine::Color(0.95f, 0.8f, 0.25f, 1.0f));
  grabber->useSprite = Icon("Use", engine::Color(0.4f, 0.7f, 0.95f, 1.0f));
  grabber->attackSprite = Icon("Attack", engine::Color(0.9f, 0.3f, 0.25f, 1.0f));
  grabber->pinSprite = Icon("Pin", engine::Color(0.95f, 0.35f, 0.3f, 1.0f));
  grabber->unpinSprite = Icon("Unpin", engine::Color(0.7f, 0.7f, 0.75f, 1.0f));

  // The action buttons stand in two columns at the right, above the jump button and clear
  // of the slot bar at any width from 4:3 to 20:9 (the canvas is 1080 high, 1440 to 2400
  // wide); no two touch controls overlap.
  HudButton interact = MakeButton("Interact Button", root, {1.0f, 0.0f}, {-200.0f, 380.0f}, desktop ? "E" : nullptr);
  grabber->interactButton = interact.button;
  grabber->actionButtonImage = interact.image;
  grabber->interactButtonText = interact.text;
  // Rows are 110 apart and buttons 96 high, which leaves 14 between them. The columns at -200 and
  // -480 are 280 apart for a width of 260, which leaves 20. A new button has to keep to this grid
  // to stay clear of the others.
  HudButton pin = MakeButton("Pin Button", root, {1.0f, 0.0f}, {-200.0f, 490.0f}, desktop ? "Z" : nullptr);
  grabber->pinItemButton = pin.button;
  grabber->pinButtonImage = pin.image;
  grabber->pinButtonText = pin.text;

  game::Inventory* inventory = tools.inventory;
  hud.inventory = inventory;
  // Walks the enum by number, both ends included, so it relies on the values from Bag to Torch
  // having no gaps. A type added outside that range gets no picture from this loop.
  for (int t = static_cast<int>(Type::Bag); t <= static_cast<int>(Type::Torch); ++t)
    tools.images->InventoryImageDatas.push_back({ItemIcon(static_cast<Type>(t)), static_cast<Type>(t)});

  auto* buttons = AddControl<engine::ui::Panel>("Buttons", root);
  // Stretched over the canvas so that the offsets of the hand, bag and reload buttons count from
  // the same corner as those of interact and pin. The inventory holds this one object for the
  // three of them.
  buttons->Stretch();
  inventory->buttonsCont = buttons->gameObject();
  HudButton hand = MakeButton("Hand Button", buttons->transform(), {1.0f, 0.0f}, {-200.0f, 270.0f}, desktop ? "Q" : nullptr);
  inventory->handButton = hand.button;
  inventory->useImage = hand.image;
  inventory->handButtonText = hand.text;
  inventory->putSprite = Icon("Take", engine::Color(0.45f, 0.8f, 0.45f, 1.0f));
  inventory->dropSprite = Icon("Drop", engine::Color(0.85f, 0.55f, 0.35f, 1.0f));
  HudButton bagButton = MakeButton("Bag Button", buttons->transform(), {1.0f, 0.0f}, {-480.0f, 270.0f}, desktop ? "G" : nullptr);
  inventory->bagUseButton = bagButton.button;
  inventory->bagImage = bagButton.image;
  inventory->bagButtonText = bagButton.text;
  inventory->bagTakeSprite = Icon("Stash", engine::Color(0.6f, 0.45f, 0.3f, 1.0f));
  inventory->bagDropSprite = Icon("Unstash", engine::Color(0.75f, 0.6f, 0.4f, 1.0f));
  HudButton reload = MakeButton("Reload Button", buttons->transform(), {1.0f, 0.0f}, {-480.0f, 380.0f}, desktop ? "R" : nullptr);
  // Text and picture are fixed here because the inventory receives only the button, not its label
  // or image.
  reload.text->text = "Reload";
  reload.image->sprite = Icon("Reload", engine::Color(0.9f, 0.85f, 0.6f, 1.0f));
  inventory->reloadGunButton = reload.button;

  auto* slots = AddControl<engine::ui::Panel>("Slots", root);
  // With centred pivots the bar covers 25 to 155 above the bottom edge. The lowest buttons, 96
  // high at 270, begin at 222, so there is room between them at full size.
  slots->SetRect({0.5f, 0.0f}, {0.0f, 90.0f}, {900.0f, 130.0f});
  slots->gameObject()->AddComponent<game::SlotBarLayout>();
  // Narrower than 16:9 the bar and the action buttons shrink with the screen; the item's
  // name and tags follow the screen's width both ways.
  slots->gameObject()->AddComponent<game::AdaptiveUI>();
  for (engine::ui::Button* b : {interact.button, pin.button, hand.button, bagButton.button, reload.button})
    b->gameObject()->AddComponent<game::AdaptiveUI>();
  slots->gameObject()->AddComponent<game::SlotNumbers>()->showNumbers = desktop;
  inventory->slotsCont = slots->gameObject();

  inventory->itemNameText = MakeLabel("Item Name", root, {0.5f, 0.5f}, {0.0f, -90.0f}, 40.0f);
  inventory->itemTagsText = MakeLabel("Item Tags", root, {0.5f, 0.5f}, {0.0f, -140.0f}, 28.0f);
  inventory->itemTagsText->color = engine::Color(0.85f, 0.85f, 0.85f, 1.0f);
  inventory->bulletsText = MakeLabel("Bullets", root, {1.0f, 0.0f}, {-200.0f, 560.0f}, 36.0f);
  inventory->fullInventoryWarningText = MakeLabel("Inventory Full", root, {0.5f, 0.5f}, {0.0f, 200.0f}, 44.0f, "Inventory is full");
  inventory->fullInventoryWarningText->color = engine::Color(1.0f, 0.45f, 0.35f, 1.0f);
  // The text is already set, so showing the warning takes no more than switching the object on.
  inventory->fullInventoryWarningText->gameObject()->SetActive(false);
  for (engine::ui::Label* l : {inventory->itemNameText.Get(), inventory->itemTagsText.Get(), inventory->fullInventoryWarningText.Get()})
    l->gameObject()->AddComponent<game::AdaptiveUIBoth>();

  auto* bandage = AddControl<engine::ui::Panel>("Bandage Bar", root);
  bandage->SetRect({0.5f, 0.5f}, {0.0f, -220.0f}, {420.0f, 26.0f});
  bandage->color = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
  auto* fill = AddControl<Image>("Fill", bandage->transform());
  fill->Stretch();
  // Progress is drawn through fillAmount, not by resizing: the rectangle keeps the container's
  // full size, and 0 shows an empty bar.
  fill->type = Image::Type::Filled;
  fill->color = engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
  fill->fillAmount = 0.0f;
  inventory->bandageHealBarCont = bandage->gameObject();
  inventory->bandageHealBar = fill;
  bandage->gameObject()->SetActive(false);  // until heal items exist
  // The new components wake from here on, so any further wiring has to go above this line.
  engine::Engine::current->EndConstruction();
  return hud;
}

// The item templates must be registered before this is called. Positions are in world space except
// for the coal, whose point is worked out once from the train's transform, so the train must
// already stand at its starting place. A null train leaves out only the coal.
void PlaceStartItems(GameObject* train) {
  using engine::Templates;
  auto place = [](const char* name, const Vector3& at, const Vector3& euler = Vector3(0.0f)) {
    return engine::Instantiate(Templates::Find(name), at, engine::EulerToQuaternion(euler));
  };
  // A supply table beside the line, behind where the player starts (right of the cab),
  // with the small things on it; the crate and the sheet lie on the ground by it, and a
  // lamp and a torch on the other side of the track.
  GameObject* table = GameObject::Create("Supply Table");
  table->transform()->SetPosition({5.2f, 0.0f, -4.6f});
  // The top spans 0.72 to 0.80 in height and the base 0 to 0.72, so the two boxes meet without a
  // gap.
  table->AddComponent<engine::MeshRenderer>(
      engine::MeshBuilder::Merge({At(engine::MeshBuilder::Box({1.2f, 0.08f, 3.2f}, Rgb(140, 100, 60)), {0, 0.76f, 0}),
                                  At(engine::MeshBuilder::Box({1.0f, 0.72f, 3.0f}, Rgb(96, 68, 40)), {0, 0.36f, 0})}),
      SharedLit());
  // One box stands in for both parts, from 0 to 0.8 in height. Things placed on the table start at
  // 0.9 or 1.0, just above it, and their z has to stay within -6.2 to -3.0; the crate at -2.1 is
  // past the edge and so starts low, at 0.3.
  auto* top = table->AddComponent<engine::BoxCollider>();
  top->center = {0.0f, 0.4f, 0.0f};
  top->size = {1.2f, 0.8f, 3.2f};
  place("Gold Bar", {5.0f, 0.9f, -5.6f}, {0, 20, 0});
  place("Gold Bar", {5.3f, 0.9f, -5.9f}, {0, -10, 0});
  place("Cash Bundle", {5.0f, 0.9f, -4.2f});
  place("Cash Bundle", {5.3f, 0.9f, -3.9f});
  place("Lamp", {5.2f, 1.0f, -3.4f});
  place("Crate", {5.0f, 0.3f, -2.1f});
  place("Metal Sheet", {5.2f, 0.02f, -0.8f});
  place("Torch", {-3.3f, 0.05f, -5.5f}, {0, 0, 90});
  place("Lamp", {-3.2f, 0.17f, -4.0f});
  // One coal on the tender's footplate, at the foot of the bunker: a step back from the cab.
  if (train) place("Coal", train->transform()->TransformPoint({0.3f, 1.9f, -7.1f}));
}

}  // namespace content
