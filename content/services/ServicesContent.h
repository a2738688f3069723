#pragma once
// The game's outside services, local stand-ins here: the analytics file in the data
// folder, started before the first scene, and the ad manager of the start-up scene.
#include <string>

namespace content {
struct Configs;

// Installs the local analytics services writing to `dataDir`/analytics.jsonl and
// activates the analytics one; registers the dump's "analytics" key.
void StartAnalytics(const Configs& configs, const std::string& dataDir);
// Writes what is queued and removes the services (the end of the run, tests).
void StopAnalytics();

// The ad manager with the local ad service, its countdown label, its interstitial timer
// and reward manager, and the revenue service's starter; they survive scene loads.
void CreateAdManager(const Configs& configs);
}  // namespace content
