#include "content/player/VitalsHud.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/config/Configs.h"
#include "content/scenes/MenuControls.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/player/DeathPanelProvider.h"
#include "game/player/MessageDisplay.h"
#include "game/player/PlayerHurtFlash.h"
#include "game/player/Player.h"
#include "game/ui/AdaptiveUI.h"
#include "game/ui/AdaptiveUIVertical.h"

namespace content {
using namespace engine;
using engine::ui::AddControl;

namespace {
const Vector2 kButtonSize(300, 96);

// Red at the edges of the screen, clear in the middle: alpha rises from 0 at 55 % of the
// way out to full at the border, more steeply in the corners.
ui::SpriteRef HurtVignette() {
  static const ui::SpriteRef sprite = [] {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n);
    t->repeat = false;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float u = std::abs((x + 0.5f) / n * 2.0f - 1.0f), v = std::abs((y + 0.5f) / n * 2.0f - 1.0f);
        const float d = std::max(std::max(u, v), std::sqrt(u * u + v * v) * 0.8f);
        const float a = Mathf::Clamp01((d - 0.55f) / 0.45f);
        t->SetPixel(x, y, Color(0.85f, 0.02f, 0.0f, a * a * (3.0f - 2.0f * a)));
      }
    auto s = std::make_shared<ui::Sprite>();
    s->name = "Hurt vignette";
    s->texture = t;
    s->size = {n, n};
    return ui::SpriteRef(s);
  }();
  return sprite;
}
}  // namespace

void RegisterVitalsCommands() {
  ScriptedInput::RegisterCommand("damage", {ScriptArg::Number(0, 1e9)}, [](const ScriptArgs& a) {
    if (!game::Player::instance) {
      Log::Warning("damage: there is no player in this scene");
      return;
    }
    game::Player::instance->Damage(a.Number(0));
  });
  // bonds N: pays N bonds, as a trade will; says so only once they are on disk.
  ScriptedInput::RegisterCommand("bonds", {ScriptArg::Integer(-1000000, 1000000)}, [](const ScriptArgs& a) {
    game::Player* p = game::Player::instance;
    if (!p) return Log::Warning("bonds: there is no player in this scene");
    // Counted from the store, which SetBonds always writes: before the player's first tick
    // its own count is not loaded yet.
    const long long held = KeyValueStore::GetInt(game::Player::kBondsKey, 0);
    const long long total = std::clamp<long long>(held + a.Integer(0), 0, 2147483647);
    if (p->SetBonds(static_cast<int>(total))) Log::Info("bonds: " + std::to_string(total) + " saved");
  });
}

void ConfigurePlayerVitals(game::Player& player, const Configs& configs) {
  player.config = configs.player;
  player.healConfig = configs.heal;
}

GameObject* BuildVitalsHud(game::Player& player) {
  GameObject* root = GameObject::Create("VitalsHud");
  root->SetLayer(Layer::UI);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = 10;  // over the rest of the HUD: the death screen must cover it
  Transform* top = root->transform();

  // The red flash of a blow, under everything else of the vitals.
  auto* flash = AddControl<ui::Image>("HurtFlash", top);
  flash->Stretch();
  flash->sprite = HurtVignette();
  flash->raycastTarget = false;
  flash->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
  flash->gameObject()->SetActive(false);  // shown while it glows
  auto* hurt = root->AddComponent<game::PlayerHurtFlash>();
  hurt->image = flash;

  // Health: a dark track with a red fill, top-right (the bottom of the screen belongs to
  // the slot bar, the stick and the cab's labels).
  auto* track = AddControl<ui::Image>("HealthBack", top);
  track->SetRect(Vector2(1, 1), Vector2(-40, -40), Vector2(420, 34), Vector2(1, 1));
  track->color = Color(0.08f, 0.06f, 0.06f, 0.75f);
  track->raycastTarget = false;
  auto* bar = AddControl<ui::Image>("HealthBar", track->transform());
  bar->Stretch(Vector4(4, 4, 4, 4));
  bar->type = ui::Image::Type::Filled;
  bar->fillMethod = ui::Image::FillMethod::Horizontal;
  bar->color = Color(0.82f, 0.16f, 0.12f, 1.0f);
  bar->raycastTarget = false;
  player.healthBar = bar;

  auto* money = AddLabel("MoneyText", top, "$20", 48);
  money->SetRect(Vector2(1, 1), Vector2(-40, -84), Vector2(200, 60), Vector2(1, 1));
  // Narrower than 16:9, the corner block shrinks with the screen.
  track->gameObject()->AddComponent<game::AdaptiveUI>();
  money->gameObject()->AddComponent<game::AdaptiveUI>();
  money->alignment = ui::TextAnchor::MiddleRight;
  money->color = Color(1.0f, 0.86f, 0.35f, 1.0f);
  player.moneyText = money;
  // The bonds on the money's row, to its left (below it the task label takes the middle on
  // a 4:3 screen): they outlast the run, so the end station's reward shows here.
  auto* bonds = AddLabel("BondsText", top, game::Player::BondsText(0), 40);
  bonds->SetRect(Vector2(1, 1), Vector2(-250, -84), Vector2(230, 60), Vector2(1, 1));
  bonds->gameObject()->AddComponent<game::AdaptiveUI>();
  bonds->alignment = ui::TextAnchor::MiddleRight;
  bonds->color = Color(0.72f, 0.92f, 0.74f, 1.0f);
  player.bondsText = bonds;

  // A message line near the top.
  auto* message = AddLabel("MessageText", top, "", 44);
  message->SetRect(Vector2(0.5f, 1.0f), Vector2(0, -140), Vector2(1400, 70));
  message->gameObject()->SetActive(false);
  auto* display = root->AddComponent<game::MessageDisplay>();
  display->_messageText = message;

  // The death screen: it swallows every pointer below it.
  auto* panel = AddControl<ui::Panel>("DeathPanel", top);
  panel->Stretch();
  panel->color = Color(0.05f, 0.0f, 0.0f, 0.78f);
  panel->raycastTarget = true;
  Transform* p = panel->transform();
  auto* title = AddLabel("Title", p, "You died", 110);
  title->SetRect(Vector2(0.5f), Vector2(0, 250), Vector2(1200, 140));
  title->color = Color(0.9f, 0.2f, 0.15f, 1.0f);
  auto* score = AddLabel("ScoreText", p, "Score: 0 m", 64);
  score->SetRect(Vector2(0.5f), Vector2(0, 120), Vector2(1200, 90));
  auto* provider = panel->gameObject()->AddComponent<game::DeathPanelProvider>();
  provider->_restartButton = AddMenuButton("RestartButton", p, "Restart", Vector2(-340, -60), Color(0.25f, 0.27f, 0.32f, 0.95f), kButtonSize);
  provider->_reviveButton = AddMenuButton("ReviveButton", p, "Revive", Vector2(0, -60), Color(0.16f, 0.45f, 0.22f, 0.95f), kButtonSize);
  provider->_lobbyButton = AddMenuButton("LobbyButton", p, "Lobby", Vector2(340, -60), Color(0.25f, 0.27f, 0.32f, 0.95f), kButtonSize);
  // On a screen wider than 16:9 the death screen's words and buttons draw a little smaller.
  for (engine::Component* c : {static_cast<engine::Component*>(title), static_cast<engine::Component*>(score),
                               static_cast<engine::Component*>(provider->_restartButton.Get()),
                               static_cast<engine::Component*>(provider->_reviveButton.Get()),
                               static_cast<engine::Component*>(provider->_lobbyButton.Get())})
    c->gameObject()->AddComponent<game::AdaptiveUIVertical>();
  panel->gameObject()->SetActive(false);
  player.deathPanel = panel->gameObject();
  player.scoreText = score;
  return root;
}

}  // namespace content
