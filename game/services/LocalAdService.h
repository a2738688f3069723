#pragma once
// The local stand-in of the advertising mediation service: house adverts that "load"
// after a delay and show as a full-screen panel over the game.
//
// A load request makes its ad unit ready `loadDelay` seconds of real time later (never,
// with `neverLoad`). Showing a ready advert hides the game behind the "AdPanel" (it
// swallows every pointer; the pointer is freed while it shows and its lock restored when
// it closes), raises displayed and revenue paid (`revenue` USD), and shows the close
// button "AdCloseButton" after `advertSeconds`; a rewarded advert grants its reward at
// that moment. "AdClickButton" raises clicked. Closing raises hidden. Showing an advert
// that is not ready, or any advert with `failDisplay`, raises display failed. Real time
// drives it all, so the panel works while the game is paused.
// Hooks: Awake (builds the panel), Update (load timers, the advert's clock, the pointer).
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/services/AdService.h"
#include "game/services/ServicesConfig.h"

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace game {

class LocalAdService : public engine::Behaviour, public IAdService {
 public:
  AdSettings settings;

  const std::string& vendorName() const override { return _vendor; }
  void SetSdkKey(const std::string& key) override { _keySet = !key.empty(); }
  void Initialize() override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void ShowMediationDebugger() override;

  void Awake() override;
  void Update() override;

  // An advert is on screen.
  bool showing() const { return _showing != Kind::None; }
  // The advert on screen has run its time (its close button shows).
  bool closable() const { return showing() && _elapsed >= settings.advertSeconds; }
  bool initialized() const { return _initialized; }
  // Presses of the panel's buttons (what the buttons call; tests and the bot may too).
  void Click();
  void Close();

 private:
  enum class Kind { None, Rewarded, Interstitial };
  struct Unit {
    std::string id;
    bool loading = false;
    bool ready = false;
    float left = 0.0f;  // [s] until ready
  };
  void Load(Unit& unit, const std::string& adUnitId);
  void Show(Kind kind, Unit& unit, const std::string& adUnitId, const std::string& placement);
  AdInfo Info(const std::string& adUnitId, const std::string& placement) const;
  void Tick(Unit& unit, float dt);

  std::string _vendor = "LocalAds";
  bool _keySet = false;
  bool _initialized = false;
  bool _initPending = false;
  Unit _rewarded, _interstitial;
  Kind _showing = Kind::None;
  AdInfo _info;
  float _elapsed = 0.0f;
  bool _rewardGiven = false;
  engine::CursorLockMode _restoreLock = engine::CursorLockMode::None;
  bool _restoreVisible = true;
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::ui::Label> _countdown;
  engine::Ref<engine::ui::Label> _title;
  engine::Ref<engine::ui::Button> _close;
};

}  // namespace game
