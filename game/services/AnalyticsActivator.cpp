/*
 * Fills in a configuration and hands it to the given analytics service, logging before the
 * activation.
 */
#include "game/services/AnalyticsActivator.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsService.h"

namespace game {

void AnalyticsActivator::Activate(IAnalyticsService& service, const std::string& apiKey) {
  engine::Log::Info("Start init " + service.name());
  AnalyticsConfiguration configuration;
  configuration.apiKey = apiKey;
  // Must be set explicitly, because the field defaults to true.
  configuration.handleFirstActivationAsUpdate = false;
  service.Activate(configuration);
}

}  // namespace game
