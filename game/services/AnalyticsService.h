#pragma once
// What the game asks of its two analytics services. The builds here use the local
// stand-ins (LocalAnalytics.h); a platform's SDK implements the same two interfaces.
//
//   IAnalyticsService         named events with an optional JSON parameter text
//   IRevenueAnalyticsService  a dependency check, then events with typed parameters
//
// The services in use are installed once at start-up (AnalyticsServices); with none
// installed the game's calls only write their log lines.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// What the analytics service is activated with.
struct AnalyticsConfiguration {
  std::string apiKey;                         // a GUID text, or "" for the local stand-in
  bool handleFirstActivationAsUpdate = true;  // count the first activation as an app update
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // The service's name, which starts the game's analytics log lines.
  virtual const std::string& name() const = 0;
  virtual void Activate(const AnalyticsConfiguration& configuration) = 0;
  virtual void ReportEvent(std::string_view eventName) = 0;
  virtual void ReportEvent(std::string_view eventName, std::string_view jsonParameters) = 0;
};

// One typed parameter of a revenue-service event.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusText(DependencyStatus status);

// An asynchronous dependency check: the service fills it in on a thread of its own; the
// caller looks at it from the main thread once `done` is set.
struct DependencyCheck {
  std::atomic<bool> done{false};
  // Written before `done` is set; read only after.
  bool cancelled = false;
  bool faulted = false;
  std::string error;
  DependencyStatus status = DependencyStatus::UnavailableOther;
};

class IRevenueAnalyticsService {
 public:
  virtual ~IRevenueAnalyticsService() = default;
  virtual const std::string& name() const = 0;
  // The name of the check operation, as its failure lines write it.
  virtual const std::string& checkOperationName() const = 0;
  virtual std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync() = 0;
  virtual void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// The services in use (not owned). Set at start-up and by tests; null when absent.
struct AnalyticsServices {
  static inline IAnalyticsService* analytics = nullptr;
  static inline IRevenueAnalyticsService* revenue = nullptr;
};

}  // namespace game
