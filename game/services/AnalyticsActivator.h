#pragma once
#include <string>

namespace game {

class IAnalyticsService;

// Starts the analytics service once, when the application starts and before the first
// scene loads: logs "Start init " and the service's name, then activates it with the API
// key and with the first activation not treated as an application update.
class AnalyticsActivator {
 public:
  static void Activate(IAnalyticsService& service, const std::string& apiKey);
};

}  // namespace game
