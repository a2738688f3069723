/*
 * Builds the lobby's screen interface in code and connects its controls to the behaviours that
 * drive them. RegisterClassButtonTemplate stores a recipe for one entry of the class list, and
 * BuildLobbyHud looks it up by name, so registration has to come first. BuildLobbyHud puts the
 * hint, the countdown and the class window under one canvas. It then gives the countdown labels to
 * the caller's LevelTimer and the window's controls to a new ClassSelectionLobby, which it
 * returns.
 */
#include "content/scenes/LobbyHud.h"

#include "content/scenes/MenuControls.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/flow/ClassSelectionLobby.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/SelectionLobbyButton.h"

namespace content {
using namespace engine;
using engine::ui::AddControl;

namespace {
const Color kGold(1.0f, 0.84f, 0.45f, 1.0f);
const Color kPaper(0.93f, 0.89f, 0.80f, 1.0f);

// A plain rectangle placed from its parent's centre. It is no raycast target, so a decoration laid
// over a button does not take the button's taps.
ui::Image* Box(const char* name, Transform* parent, const Vector2& at, const Vector2& size, const Color& colour) {
  auto* img = AddControl<ui::Image>(name, parent);
  img->SetRect(Vector2(0.5f), at, size);
  img->color = colour;
  img->raycastTarget = false;
  return img;
}
}  // namespace

void RegisterClassButtonTemplate() {
  Templates::Register("Class Button", [](GameObject& root) {
    root.name = "ClassButton";
    root.SetLayer(Layer::UI);
    auto* button = root.AddComponent<ui::Button>();
    // The list grows down from the top of its container.
    button->SetRect(Vector2(0.5f, 1.0f), Vector2(0, -10), Vector2(380, 92), Vector2(0.5f, 1.0f));
    button->color = Color(0.30f, 0.22f, 0.15f, 0.95f);
    auto* name = AddControl<ui::Label>("Name", root.transform());
    // The 70 keeps long names off the padlock: its body is 34 wide and centred 38 in from the
    // right edge, so it reaches 55 inwards.
    name->Stretch(Vector4(24, 0, 70, 0));
    name->alignment = ui::TextAnchor::MiddleLeft;
    name->fontSize = 42;
    // A padlock: a shackle over a body, at the button's right end.
    auto* lock = AddControl<ui::Image>("Lock", root.transform());
    lock->SetRect(Vector2(1.0f, 0.5f), Vector2(-38, -6), Vector2(34, 28));
    lock->color = Color(0.80f, 0.66f, 0.30f, 1.0f);
    lock->raycastTarget = false;
    Box("Shackle", lock->transform(), Vector2(0, 22), Vector2(22, 18), Color(0.55f, 0.55f, 0.58f, 1.0f));
    // Painted in the button's own brown and added after the shackle, so the shackle looks like an
    // open ring. A change to the button's colour has to be repeated here.
    Box("Hole", lock->transform(), Vector2(0, 22), Vector2(12, 10), Color(0.30f, 0.22f, 0.15f, 1.0f));
    auto* entry = root.AddComponent<game::SelectionLobbyButton>();
    entry->_nameText = name;
    entry->_lockImage = lock;
    entry->_button = button;
  });
}

game::ClassSelectionLobby* BuildLobbyHud(const LobbyConfig& config, game::LevelTimer& timer) {
  Engine& eng = *Engine::current;
  eng.BeginConstruction();  // linked before the window's first OnEnable
  GameObject* root = GameObject::Create("Lobby HUD");
  root->SetLayer(Layer::UI);
  root->AddComponent<ui::Canvas>()->sortingOrder = 5;
  Transform* top = root->transform();

  auto* hint = AddControl<ui::Label>("LobbyHint", top);
  hint->SetRect(Vector2(0.0f, 1.0f), Vector2(36, -84), Vector2(1400, 48), Vector2(0.0f, 1.0f));
  hint->alignment = ui::TextAnchor::UpperLeft;
  hint->fontSize = 30;
  hint->color = kGold;
  hint->text = "Noticeboard: choose a class     Yellow pad by the banner: start the run";

  // The countdown, big in the middle of the screen.
  auto* heading = AddLabel("GameStartsIn", top, "The train leaves in", 64, Vector2(0, 300), Vector2(1200, 90));
  heading->color = kPaper;
  heading->gameObject()->SetActive(false);
  // This label stays active, unlike the heading, and shows nothing at first because its text is
  // empty.
  auto* number = AddLabel("Countdown", top, "", 240, Vector2(0, 110), Vector2(700, 300));
  number->color = kGold;
  timer._gameStartsInText = heading;
  timer._countdownText = number;

  // The class window: a backdrop that takes the pointer, and a board on it.
  auto* window = AddControl<ui::Panel>("ClassWindow", top);
  window->Stretch();
  window->color = Color(0.0f, 0.0f, 0.0f, 0.45f);
  window->raycastTarget = true;
  auto* board = AddControl<ui::Panel>("ClassBoard", window->transform());
  board->SetRect(Vector2(0.5f), Vector2(0), Vector2(1360, 780));
  board->color = Color(0.13f, 0.10f, 0.08f, 0.97f);
  board->cornerRadius = 18.0f;
  Transform* b = board->transform();
  AddLabel("Title", b, "Choose your class", 70, Vector2(0, 320), Vector2(1200, 100))->color = kGold;

  auto* list = AddControl<ui::Panel>("ClassList", b);
  // The board spans -680 to 680 across. The list covers -630 to -230, the divider stands at -200,
  // and the text column covers -180 to 600, so widening one means moving the others.
  list->SetRect(Vector2(0.5f), Vector2(-430, -10), Vector2(400, 560));
  list->color = Color(0.0f, 0.0f, 0.0f, 0.25f);
  list->cornerRadius = 10.0f;

  Box("Divider", b, Vector2(-200, -10), Vector2(4, 560), Color(0.45f, 0.36f, 0.24f, 1.0f));
  const auto left = ui::TextAnchor::UpperLeft;
  auto* name = AddLabel("ClassName", b, "", 72, Vector2(210, 210), Vector2(780, 96), left);
  name->color = kGold;
  auto* description = AddLabel("ClassDescription", b, "", 38, Vector2(210, 50), Vector2(780, 200), left);
  description->color = kPaper;
  AddLabel("StartingItemsHeading", b, "Starting items", 40, Vector2(210, -110), Vector2(780, 56), left)->color = kGold;
  auto* items = AddLabel("ClassStartingItems", b, "", 38, Vector2(210, -170), Vector2(780, 56), left);
  items->color = kPaper;
  AddLabel("LockedNote", b, "Classes with a padlock open up later.", 30, Vector2(-430, -320), Vector2(420, 44))->color =
      Color(0.75f, 0.70f, 0.62f, 1.0f);

  auto* close = AddControl<ui::Button>("CloseClassWindow", b);
  close->SetRect(Vector2(0.5f), Vector2(480, -310), Vector2(280, 96));
  close->color = Color(0.16f, 0.45f, 0.22f, 0.95f);
  // The final Stretch makes the caption fill the button, whatever size the button is given.
  AddLabel("Text", close->transform(), "Close", 44, Vector2(0), Vector2(280, 96))->Stretch();

  // The lobby sits on the canvas root, not on the window, so hiding the window does not deactivate
  // it.
  auto* lobby = root->AddComponent<game::ClassSelectionLobby>();
  lobby->_availableClasses = config.classes;
  lobby->classNameText = name;
  lobby->classDescriptionText = description;
  lobby->classStartingItemsText = items;
  lobby->_classButtonTemplate = &Templates::Find("Class Button");
  lobby->_classModelContainer = list->gameObject();
  // Entries are 92 high, so a step of 108 leaves gaps of 16. Starting 10 below the top, five
  // entries end at 534, within the list's height of 560; a sixth would end at 642.
  lobby->_buttonStep = Vector2(0, -108);
  lobby->_closeWindow = close;
  // The backdrop is the parent of the whole board, so switching this one object shows or hides
  // everything in the window.
  lobby->_container = window->gameObject();
  window->gameObject()->SetActive(false);
  eng.EndConstruction();
  return lobby;
}

}  // namespace content
