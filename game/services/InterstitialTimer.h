#pragma once
// Decides when interstitials appear: one every `interval` seconds of game time, counted
// from activation and again from each close. An interstitial that is due but not loaded
// is tried again every 5 s, and the shortage reported at most once a minute. While one is
// on screen (`isAdShowing`) both timers stand still.
// Hooks: OnEnable / OnDisable (the ad manager's close event), Update (the countdown).
#include "engine/core/Engine.h"

namespace game {

struct AdInfo;

class InterstitialTimer : public engine::Behaviour {
 public:
  float interval = 60.0f;      // [s game time] between interstitials
  float timer = 0.0f;          // [s] until the next attempt
  float callBackTimer = 0.0f;  // [s] cooldown of the not-available report
  bool isAdShowing = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The countdown ended with no advert ready, or the advert failed to display: no close
  // will come, so the timer counts again and retries in 5 s instead of stopping for good.
  void OnAdNotShown();

 private:
  void TryShowInterstitial();
  void TrySendFailReport();
  void OnAdClosed(const AdInfo& info);
};

}  // namespace game
