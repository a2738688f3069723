/*
 * Counts down to the next interstitial and asks the ad manager to show it. A successful attempt
 * sets isAdShowing, which halts Update until the close event or OnAdNotShown clears it. The close
 * restarts the full interval, the other a short retry.
 */
#include "game/services/InterstitialTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

void InterstitialTimer::OnEnable() {
  // Zero lets the first shortage be reported at once.
  callBackTimer = 0.0f;
  timer = interval;
  if (AdManager* m = AdManager::Instance()) m->OnInterstitialAdClosed.Add(this, &InterstitialTimer::OnAdClosed);
}

void InterstitialTimer::OnDisable() {
  if (AdManager* m = AdManager::Instance()) m->OnInterstitialAdClosed.Remove(this, &InterstitialTimer::OnAdClosed);
}

void InterstitialTimer::Update() {
  if (isAdShowing) return;
  timer -= engine::Time::deltaTime;
  callBackTimer -= engine::Time::deltaTime;
  if (timer <= 0.0f && enabled()) TryShowInterstitial();
}

void InterstitialTimer::TryShowInterstitial() {
  AdManager* m = AdManager::Instance();
  if (m && m->service && m->service->IsInterstitialReady(m->interstitialAdUnitId)) {
    // Set before the call, so a close or failure raised within it can still clear the flag.
    isAdShowing = true;
    m->ShowInterstitialWithCountdown();
    AnalyticsEvents::ReportEvent("video_ads_available",
                                 "{\"ad_type\": \"interstitial\", \"placement\": \"ad_inter\", \"result\": \"success\"}");
    return;
  }
  engine::Log::Info("[InterstitialTimer] Реклама не готова");
  TrySendFailReport();
  timer = 5.0f;
}

void InterstitialTimer::TrySendFailReport() {
  if (callBackTimer > 0.0f) return;
  AnalyticsEvents::ReportEvent("video_ads_available",
                               "{\"ad_type\": \"interstitial\", \"placement\": \"ad_inter\", \"result\": \"not_available\"}");
  // Retries come every 5 s, so about one in twelve sends a report.
  callBackTimer = 60.0f;
}

void InterstitialTimer::OnAdClosed(const AdInfo&) {
  engine::Log::Info("[InterstitialTimer] Реклама закрыта, таймер сброшен");
  isAdShowing = false;
  timer = interval;
}

void InterstitialTimer::OnAdNotShown() {
  // Without this guard, a stray call would overwrite a countdown that is already running.
  if (!isAdShowing) return;
  isAdShowing = false;
  timer = 5.0f;
}

}  // namespace game
