/*
 * Logs the lifecycle hooks and counts beats in a coroutine that Start launches. The state dump
 * reads the same counter through a lambda holding this object's pointer, so OnDestroy has to
 * withdraw the entry.
 */
#include "game/flow/Heartbeat.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"

namespace game {
using engine::Log;

void Heartbeat::Awake() {
  Log::Info("Heartbeat: Awake");
  engine::StateDump::Register("heartbeat", [this](nlohmann::json& j) { j = {{"beats", beats}}; });
}
void Heartbeat::OnEnable() { Log::Info("Heartbeat: OnEnable"); }
void Heartbeat::Start() {
  Log::Info("Heartbeat: Start");
  StartRoutine(Beat());
}
void Heartbeat::Update() {
  if (_loggedUpdate) return;
  _loggedUpdate = true;
  Log::Info("Heartbeat: first Update at frame " + std::to_string(engine::Time::frameCount));
}
void Heartbeat::OnDisable() { Log::Info("Heartbeat: OnDisable"); }
void Heartbeat::OnDestroy() {
  Log::Info("Heartbeat: OnDestroy");
  engine::StateDump::Unregister("heartbeat");
}

engine::Routine Heartbeat::Beat() {
  for (;;) {
    // The wait comes before the count: with an interval of 1, beat 1 is logged about one second
    // after Start.
    co_await engine::WaitSeconds(interval);
    ++beats;
    Log::Info("Heartbeat: beat " + std::to_string(beats) + " at " + std::to_string(engine::Time::time()) + " s");
  }
}

}  // namespace game
