#pragma once
#include <memory>

#include "engine/core/Engine.h"

namespace game {

struct DependencyCheck;

// Starts the revenue analytics service: when created, asks it to check and fix its
// dependencies asynchronously, and when the check ends logs whether the service can be
// used (or why not). Hooks: Awake (starts the check and a routine that waits for it).
class AdRevenueAnalyticsStarter : public engine::Behaviour {
 public:
  void Awake() override;

 private:
  engine::Routine WaitForCheck();
  std::shared_ptr<DependencyCheck> _check;
};

}  // namespace game
