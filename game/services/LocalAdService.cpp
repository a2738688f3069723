/*
 * Imitates an advertising SDK with a built-in advert panel and timed loads. Each advert kind has
 * one unit that goes from idle to loading to ready, and showing it uses it up. Requests only set
 * state or open the panel; Update then finishes initialization and loads, runs the advert's
 * countdown, gives the reward and reveals the close button. Results reach the game through the
 * interface's events.
 */
#include "game/services/LocalAdService.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"

namespace game {
using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

namespace {
ui::Label* PanelLabel(const char* name, engine::Transform* parent, const std::string& text, float size, Vector2 at, Vector2 box) {
  auto* l = ui::AddControl<ui::Label>(name, parent);
  l->text = text;
  l->fontSize = size;
  l->SetRect(Vector2(0.5f), at, box);
  return l;
}
// Builds a button whose label is a stretched child, so the text area follows the button's
// rectangle.
ui::Button* PanelButton(const char* name, engine::Transform* parent, const char* text, Vector2 at, Color colour) {
  auto* b = ui::AddControl<ui::Button>(name, parent);
  b->SetRect(Vector2(0.5f), at, Vector2(360, 100));
  b->color = colour;
  auto* l = ui::AddControl<ui::Label>("Text", b->transform());
  l->text = text;
  l->fontSize = 44;
  l->Stretch();
  return b;
}
}  // namespace

void LocalAdService::Awake() {
  // Its own canvas, above every other: an advert covers the whole game.
  engine::GameObject* root = engine::GameObject::Create("AdCanvas", transform());
  root->AddComponent<ui::Canvas>()->sortingOrder = 1000;
  auto* panel = ui::AddControl<ui::Panel>("AdPanel", root->transform());
  panel->Stretch();
  panel->color = Color(0.06f, 0.07f, 0.1f, 0.97f);
  // Makes the full-screen panel catch pointer input, so clicks beside the advert's buttons do not
  // reach controls below it.
  panel->raycastTarget = true;
  engine::Transform* p = panel->transform();
  auto* frame = ui::AddControl<ui::Panel>("AdArt", p);
  frame->SetRect(Vector2(0.5f), Vector2(0, 60), Vector2(1100, 560));
  frame->color = Color(0.55f, 0.32f, 0.12f, 1.0f);
  frame->cornerRadius = 24.0f;
  _title = PanelLabel("AdTitle", p, "", 72, Vector2(0, 220), Vector2(1100, 100));
  PanelLabel("AdBody", p, "Coal, lamps and shells at every station.\nRide the Ironhaul line.", 44, Vector2(0, 40),
             Vector2(1100, 160));
  PanelLabel("AdTag", p, "Advertisement", 32, Vector2(0, 470), Vector2(600, 50))->color = Color(0.8f, 0.8f, 0.8f, 0.8f);
  _countdown = PanelLabel("AdCountdown", p, "", 40, Vector2(760, 470), Vector2(300, 50));
  auto* click = PanelButton("AdClickButton", p, "Learn more", Vector2(0, -340), Color(0.85f, 0.55f, 0.15f, 0.95f));
  click->onClick.Add(this, &LocalAdService::Click);
  _close = PanelButton("AdCloseButton", p, "Close  X", Vector2(740, 400), Color(0.25f, 0.27f, 0.32f, 0.95f));
  _close->onClick.Add(this, &LocalAdService::Close);
  _panel = panel->gameObject();
  // Hidden only after all its controls are built; Show makes it visible again.
  panel->gameObject()->SetActive(false);
}

void LocalAdService::Initialize() {
  // The local service has nothing to reach: it reports itself ready on its next frame, as
  // an SDK answers after the call returns.
  _initPending = true;
}

// Starts a timed load unless the unit is already loading or ready. The id is stored first, so a
// repeated request changes which id the unit answers to, without restarting the delay or raising
// another loaded event.
void LocalAdService::Load(Unit& unit, const std::string& adUnitId) {
  unit.id = adUnitId;
  if (unit.ready || unit.loading) return;
  unit.loading = true;
  unit.left = settings.loadDelay;
}

void LocalAdService::LoadRewardedAd(const std::string& adUnitId) { Load(_rewarded, adUnitId); }
void LocalAdService::LoadInterstitial(const std::string& adUnitId) { Load(_interstitial, adUnitId); }

bool LocalAdService::IsRewardedAdReady(const std::string& adUnitId) const {
  // A ready unit counts only for the id it was last loaded under.
  return _rewarded.ready && _rewarded.id == adUnitId;
}
bool LocalAdService::IsInterstitialReady(const std::string& adUnitId) const {
  return _interstitial.ready && _interstitial.id == adUnitId;
}

AdInfo LocalAdService::Info(const std::string& adUnitId, const std::string& placement) const {
  return AdInfo{adUnitId, placement, settings.networkName, static_cast<double>(settings.revenue)};
}

void LocalAdService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  Show(Kind::Rewarded, _rewarded, adUnitId, placement);
}
void LocalAdService::ShowInterstitial(const std::string& adUnitId) { Show(Kind::Interstitial, _interstitial, adUnitId, ""); }

// Either opens the panel or raises the display-failed event of that kind. The checks run in order
// and the first reason wins, so a second request during an advert fails even if its own unit is
// ready.
void LocalAdService::Show(Kind kind, Unit& unit, const std::string& adUnitId, const std::string& placement) {
  const AdInfo info = Info(adUnitId, placement);
  const bool rewarded = kind == Kind::Rewarded;
  std::string why;
  if (showing()) why = "another advert is on screen";
  else if (!(unit.ready && unit.id == adUnitId)) why = "no advert is loaded for " + adUnitId;
  else if (settings.failDisplay) why = "the advert could not be displayed";
  if (!why.empty()) {
    // A failed attempt uses up the unit, so it must be loaded again. If another advert is on
    // screen, the unit keeps its state and can be shown later.
    if (!showing()) unit.ready = false;
    if (rewarded) onRewardedDisplayFailed.Raise(adUnitId, AdError{why}, info);
    else onInterstitialDisplayFailed.Raise(adUnitId, AdError{why}, info);
    return;
  }
  // Cleared before the events below, because Load ignores a unit that is still ready; a handler
  // may thus request the next advert at once.
  unit.ready = false;
  _showing = kind;
  _info = info;
  _elapsed = 0.0f;
  _rewardGiven = false;
  // Remembered so Close can give the pointer back as the game had it.
  _restoreLock = engine::Cursor::lockState;
  _restoreVisible = engine::Cursor::visible;
  if (auto* t = _title.Get()) t->text = rewarded ? "Watch to the end for your reward" : "A word from the line";
  // The panel is reused, so the button may still be visible from the advert before.
  if (auto* c = _close.Get()) c->gameObject()->SetActive(false);
  if (auto* p = _panel.Get()) p->SetActive(true);
  if (rewarded) {
    // Displayed is raised before revenue paid, and both at the opening, so closing or finishing
    // the advert has no effect on the revenue event.
    onRewardedDisplayed.Raise(adUnitId, info);
    onRewardedRevenuePaid.Raise(adUnitId, info);
  } else {
    onInterstitialDisplayed.Raise(adUnitId, info);
    onInterstitialRevenuePaid.Raise(adUnitId, info);
  }
}

void LocalAdService::Click() {
  if (!showing()) return;
  if (_showing == Kind::Rewarded) onRewardedClicked.Raise(_info.adUnitIdentifier, _info);
  else onInterstitialClicked.Raise(_info.adUnitIdentifier, _info);
}

void LocalAdService::Close() {
  if (!closable()) return;
  const Kind kind = _showing;
  // Copied, because a handler of the hidden event may show another advert and overwrite _info.
  const AdInfo info = _info;
  // Reset before the event is raised; otherwise an advert requested by a handler would fail as
  // "another advert is on screen".
  _showing = Kind::None;
  if (auto* p = _panel.Get()) p->SetActive(false);
  // The pointer is restored before the handlers run, so a change they make to it is kept.
  engine::Cursor::lockState = _restoreLock;
  engine::Cursor::visible = _restoreVisible;
  if (kind == Kind::Rewarded) onRewardedHidden.Raise(info.adUnitIdentifier, info);
  else onInterstitialHidden.Raise(info.adUnitIdentifier, info);
}

void LocalAdService::ShowMediationDebugger() {
  auto state = [](const Unit& u) { return u.ready ? "ready" : u.loading ? "loading" : "idle"; };
  engine::Log::Info(std::string("[") + _vendor + "] debugger: initialized " + (_initialized ? "yes" : "no") + ", key " +
                    (_keySet ? "set" : "not set") + ", rewarded " + state(_rewarded) + ", interstitial " +
                    state(_interstitial));
}

// Advances one load by dt. A delay of 1 s with frames of 0.4 s finishes on the third call, when
// left falls to -0.2. With neverLoad set, the unit stays in loading and its remaining time stands
// still.
void LocalAdService::Tick(Unit& unit, float dt) {
  if (!unit.loading || settings.neverLoad) return;
  unit.left -= dt;
  if (unit.left > 0.0f) return;
  // Both flags change before the event, so a handler that asks whether the advert is ready gets
  // true.
  unit.loading = false;
  unit.ready = true;
  const AdInfo info = Info(unit.id, "");
  // The unit's address tells the two kinds apart, so the argument must be one of the two members,
  // not a copy.
  if (&unit == &_rewarded) onRewardedLoaded.Raise(unit.id, info);
  else onInterstitialLoaded.Raise(unit.id, info);
}

void LocalAdService::Update() {
  // Unscaled time keeps loads and the advert running while the game's time scale is zero.
  const float dt = engine::Time::unscaledDeltaTime;
  if (_initPending) {
    // Cleared before the event, so an Initialize call from a handler takes effect on the next
    // frame.
    _initPending = false;
    _initialized = true;
    onInitialized.Raise();
  }
  // Loads advance even during an advert, so the next one can be ready by the time this one closes.
  Tick(_rewarded, dt);
  Tick(_interstitial, dt);
  if (!showing()) return;
  // Whoever locks the pointer meanwhile (a revive) gets that lock back at the close.
  if (engine::Cursor::lockState != engine::CursorLockMode::None) {
    // The new lock is saved for Close, then the pointer is freed so the advert's buttons can be
    // clicked.
    _restoreLock = engine::Cursor::lockState;
    _restoreVisible = engine::Cursor::visible;
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
  }
  _elapsed += dt;
  // With 5 s adverts and 1.2 s elapsed, 3.8 s remain and the text rounds up to 4, so it never
  // shows 0.
  const float left = settings.advertSeconds - _elapsed;
  if (auto* c = _countdown.Get())
    c->text = left > 0.0f ? (_showing == Kind::Rewarded ? "Reward in " : "Close in ") + std::to_string(static_cast<int>(std::ceil(left))) : "";
  if (left > 0.0f) return;
  if (auto* c = _close.Get()) c->gameObject()->SetActive(true);
  // This point is reached every frame until the advert is closed, so the flag limits the reward to
  // one per showing. It is set before the event, and the reward does not wait for the close.
  if (_showing == Kind::Rewarded && !_rewardGiven) {
    _rewardGiven = true;
    onRewardedReceivedReward.Raise(_info.adUnitIdentifier, AdReward{"Revive", 1}, _info);
  }
}

}  // namespace game
