// The main run's frame at the night's peak against a day frame, side by side in one run,
// as the game runs it (bench/support/MainRun.h: the game's own engine and start-up path),
// the player standing by the train at the start of the line, the train stopped:
//   1. day: kFrames frames of the morning, nothing spawning;
//   2. the night falls (WorldTime::SetTimeOfDayNow, at once) and the frames run until the
//      spawner is at its limit;
//   3. night: kFrames frames with the spawner at its limit and its enemies chasing or
//      striking the player (kept alive by topping up the health each frame, so the run is
//      never paused by a death).
// Counters: day_ms, night_ms (median frame), night_vs_day (their ratio), realtime_x (game
// seconds per real second at the night's median: the headless game must stay above 50),
// enemies (the spawner's count), chasing (of them, chasing or attacking at the end), and
// drawCalls (the most in any night frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/support/MainRun.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"

namespace {
constexpr int kFrames = 600;         // 10 s of game time for each phase
constexpr int kWarmUp = 300;         // the world around the start is laid before the day's frames
constexpr int kMostFramesToPeak = 60 * 240;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_NightPeakAgainstDay(benchmark::State& state) {
  bench::MainRun run(bench::TempFolder("data"), false);
  using Clock = std::chrono::steady_clock;
  auto keepAlive = [] {
    if (game::Player* p = game::Player::instance) p->health = std::max(p->health, 100.0f);
  };
  auto timeFrames = [&](int n, int& drawCalls) {
    std::vector<double> ms;
    ms.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
      keepAlive();
      const auto t0 = Clock::now();
      run.Frame();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (run.render()) drawCalls = std::max(drawCalls, run.render()->lastFrame().drawCalls);
    }
    return ms;
  };
  for (auto _ : state) {
    for (int i = 0; i < kWarmUp; ++i) run.Frame();
    game::WorldTime* clock = game::WorldTime::instance;
    game::EnemySpawner* spawner = game::EnemySpawner::instance;
    if (!clock || !spawner || !game::Player::instance) {
      state.SkipWithError("the main run did not start");
      return;
    }
    clock->SetTimeOfDayNow(game::WorldTime::TimeOfDay::Day);
    int dayDraws = 0, nightDraws = 0;
    const double day = Median(timeFrames(kFrames, dayDraws));
    clock->SetTimeOfDayNow(game::WorldTime::TimeOfDay::DefaultNight);
    int waited = 0;
    while (spawner->enemyCount < spawner->config.enemyLimit && waited++ < kMostFramesToPeak) {
      keepAlive();
      run.Frame();
    }
    if (spawner->enemyCount < spawner->config.enemyLimit) {
      state.SkipWithError("the spawner never reached its limit");
      return;
    }
    const double night = Median(timeFrames(kFrames, nightDraws));
    std::vector<game::Enemy*> enemies;
    engine::FindObjectsOfType(enemies);
    int chasing = 0;
    for (const game::Enemy* e : enemies) chasing += spawner->Made(e) && e->state() != game::Enemy::State::Idle;
    state.SetIterationTime((day + night) * kFrames / 1000.0);
    state.counters["day_ms"] = day;
    state.counters["night_ms"] = night;
    state.counters["night_vs_day"] = day > 0 ? night / day : 0.0;
    state.counters["realtime_x"] = night > 0 ? bench::MainRun::kFrame * 1000.0 / night : 0.0;
    state.counters["enemies"] = spawner->enemyCount;
    state.counters["chasing"] = chasing;
    state.counters["drawCalls"] = nightDraws;
    state.counters["dayDrawCalls"] = dayDraws;
  }
}
BENCHMARK(BM_NightPeakAgainstDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
