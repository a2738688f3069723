#pragma once
// Recording stand-ins for the two analytics services, and the ad manager built as the
// start-up scene builds it, with the local ad service set up per test.
#include <optional>
#include <string>
#include <vector>

#include "content/config/Configs.h"
#include "content/services/ServicesContent.h"
#include "engine/core/Engine.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/LocalAdService.h"

namespace services_test {

struct Reported {
  std::string name;
  std::optional<std::string> params;  // none: reported without a parameter text
};

struct RecordingAnalytics : game::IAnalyticsService {
  std::string serviceName = "Recorder";
  std::vector<Reported> events;
  const std::string& name() const override { return serviceName; }
  void Activate(const game::AnalyticsConfiguration&) override {}
  void ReportEvent(std::string_view n) override { events.push_back({std::string(n), std::nullopt}); }
  void ReportEvent(std::string_view n, std::string_view p) override { events.push_back({std::string(n), std::string(p)}); }
  // The events named `name`, as "name params".
  std::vector<std::string> Texts(const std::string& only = "") const {
    std::vector<std::string> out;
    for (const Reported& e : events)
      if (only.empty() || e.name == only) out.push_back(e.name + " " + e.params.value_or("<none>"));
    return out;
  }
  size_t Count(const std::string& name, const std::string& params) const {
    size_t n = 0;
    for (const Reported& e : events) n += e.name == name && e.params == params;
    return n;
  }
};

struct RecordingRevenue : game::IRevenueAnalyticsService {
  std::string serviceName = "RevenueRecorder", op = "CheckDeps";
  std::shared_ptr<game::DependencyCheck> next = std::make_shared<game::DependencyCheck>();
  std::vector<std::pair<std::string, std::vector<game::AnalyticsParameter>>> events;
  const std::string& name() const override { return serviceName; }
  const std::string& checkOperationName() const override { return op; }
  std::shared_ptr<game::DependencyCheck> CheckAndFixDependenciesAsync() override { return next; }
  void LogEvent(std::string_view n, const std::vector<game::AnalyticsParameter>& p) override {
    events.push_back({std::string(n), p});
  }
};

// Installs the recorders for the life of a test.
struct InstalledRecorders {
  RecordingAnalytics analytics;
  RecordingRevenue revenue;
  InstalledRecorders() {
    game::AnalyticsServices::analytics = &analytics;
    game::AnalyticsServices::revenue = &revenue;
  }
  ~InstalledRecorders() {
    game::AnalyticsServices::analytics = nullptr;
    game::AnalyticsServices::revenue = nullptr;
  }
};

// The start-up scene's ad manager with these settings; frames must run for it to start.
inline game::AdManager* BuildAds(const game::AdSettings& ads) {
  content::Configs c;
  c.services.ads = ads;
  content::CreateAdManager(c);
  return game::AdManager::Instance();
}
inline game::LocalAdService* LocalAds() {
  return game::AdManager::Instance() ? dynamic_cast<game::LocalAdService*>(game::AdManager::Instance()->service) : nullptr;
}

}  // namespace services_test
