/*
 * Runs the revenue service's dependency check in two steps: Awake starts it and keeps the shared
 * result, then a routine waits for that result and logs one line.
 */
#include "game/services/AdRevenueAnalyticsStarter.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsService.h"

namespace game {

void AdRevenueAnalyticsStarter::Awake() {
  IRevenueAnalyticsService* s = AnalyticsServices::revenue;
  if (!s) return;
  // Must be stored before the routine starts, because its wait condition dereferences _check.
  _check = s->CheckAndFixDependenciesAsync();
  StartRoutine(WaitForCheck());
}

engine::Routine AdRevenueAnalyticsStarter::WaitForCheck() {
  // The service answers on its own thread; the lines are written here, on the main one.
  co_await engine::WaitUntil([this] { return _check->done.load(); });
  const std::shared_ptr<DependencyCheck> check = std::move(_check);
  // Looked up again, since the installed service may have changed during the wait.
  IRevenueAnalyticsService* s = AnalyticsServices::revenue;
  if (!s) co_return;
  // Cancellation and faults are tested before status, which starts as UnavailableOther.
  if (check->cancelled) {
    engine::Log::Error(s->checkOperationName() + " was canceled.");
  } else if (check->faulted) {
    engine::Log::Error(s->checkOperationName() + " encountered an error: " + check->error);
  } else if (check->status == DependencyStatus::Available) {
    engine::Log::Info(s->name() + " готов к использованию!");
  } else {
    engine::Log::Error(s->name() + " не может быть использован: " + DependencyStatusText(check->status));
  }
}

}  // namespace game
