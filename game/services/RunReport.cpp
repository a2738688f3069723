/*
 * Records a run by polling the train, player and spawner at the end of each frame. EndFrame fills
 * two lists: samples at the set interval, which WritePlot draws, and minute records, which also go
 * to the CSV file once OpenSamples has succeeded. Frame lengths come from the steady wall clock,
 * while samples and minutes follow the engine's unscaled time. Now takes the snapshot that all of
 * these outputs share.
 */
#include "game/services/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Chart.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/train/Train.h"

namespace game {

RunReport::~RunReport() {
  if (_csv) std::fclose(_csv);
}

// The second number in statm is resident pages, so 1000 pages of 4096 bytes give 4096000; 0 means
// the figure could not be read.
int64_t RunReport::ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long size = 0, resident = 0;
  const int n = std::fscanf(f, "%lld %lld", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

bool RunReport::OpenSamples(const std::string& path, std::string* error) {
  // O_NONBLOCK makes a pipe without a reader fail at once with ENXIO instead of hanging the start;
  // it is cleared after opening so that later writes block as usual.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    if (error) *error = errno == ENXIO ? "it is a pipe with no reader" : errno == EISDIR ? "it is a folder" : std::strerror(errno);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  _csv = ::fdopen(fd, "w");
  if (!_csv) {
    // The reason is read before close, which may change errno.
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  std::fprintf(_csv, "minute,rss_bytes,longest_frame_ms,distance_m,deaths,fuel_l,money,enemies\n");
  std::fflush(_csv);
  return true;
}

RunReport::Sample RunReport::Now() const {
  Sample s;
  s.time = engine::Time::unscaledTimeAsDouble;
  if (const Train* t = Train::instance) {
    // Straight-line distance from the start, not track length: 500 units at a meterLength of 5
    // read as 100 m. Without a train, distance and fuel stay 0.
    s.distance = glm::length(t->transform()->position() - t->startPosition) / t->config.meterLength;
    s.fuel = t->currentFuel;
  }
  if (const Player* p = Player::instance) s.money = p->money();
  if (const EnemySpawner* e = EnemySpawner::instance) s.enemies = e->enemyCount;
  s.deaths = _deaths;
  return s;
}

void RunReport::EndFrame() {
  const auto now = std::chrono::steady_clock::now();
  if (_started) {
    const double ms = std::chrono::duration<double, std::milli>(now - _lastEnd).count();
    _longestMs = std::max(_longestMs, ms);
    _longestEverMs = std::max(_longestEverMs, ms);
  }
  _started = true;
  _lastEnd = now;

  // A death is the player's life going out; a revive (or a new run) lights it again.
  const bool alive = !Player::instance || Player::instance->life;
  // Counts only the change from alive to dead, so a player lying dead for many frames adds one
  // death. A missing player counts as alive.
  if (_wasAlive && !alive) ++_deaths;
  _wasAlive = alive;

  const double t = engine::Time::unscaledTimeAsDouble;
  // The first frame shows the scene as loaded, before its objects start (an empty tank).
  if (engine::Time::frameCount < 2) return;
  // The small tolerance keeps rounding in the summed clock from delaying a sample by a frame. The
  // next one is due an interval after the last sample's actual time, so a late sample shifts those
  // that follow.
  if (_samples.empty() || t + 1e-9 >= _samples.back().time + _interval) _samples.push_back(Now());
  const int minute = static_cast<int>(t / 60.0 + 1e-9);
  const int lastMinute = _minutes.empty() ? 0 : _minutes.back().minute;
  // Minute 0 gets no record; the first comes at 60 s. If one frame jumps from 59 s to 125 s, a
  // single record for minute 2 is written and minute 1 is skipped.
  if (minute > lastMinute) {
    Minute m{minute, ResidentBytes(), _longestMs, Now()};
    _minutes.push_back(m);
    _longestMs = 0.0;
    if (_csv && !_csvFailed) {
      const Sample& s = m.sample;
      std::fprintf(_csv, "%d,%lld,%.3f,%.1f,%d,%.2f,%.2f,%d\n", m.minute, static_cast<long long>(m.rssBytes),
                   m.longestFrameMs, s.distance, s.deaths, s.fuel, s.money, s.enemies);
      // The first failed flush is logged and stops further file writes; the records in memory go
      // on.
      if (std::fflush(_csv) != 0) {
        _csvFailed = true;
        engine::Log::Error(std::string("samples: cannot write: ") + std::strerror(errno));
      }
    }
  }
}

void RunReport::Dump(nlohmann::json& root) {
  const Sample s = Now();
  root["runReport"] = {{"samples", _samples.size()}, {"minutes", _minutes.size()}, {"deaths", _deaths},
                       {"distance", s.distance}, {"longestFrameMs", _longestEverMs},
                       {"residentBytes", ResidentBytes()}};
}

bool RunReport::WritePlot(const std::string& path, std::string* error) {
  std::vector<Sample> all = _samples;
  // Ends the plot at the present without doubling a sample taken at this same time, and ensures
  // that back() below has an element.
  if (all.empty() || all.back().time < engine::Time::unscaledTimeAsDouble) all.push_back(Now());
  const bool minutes = all.back().time >= 180.0;
  const double scale = minutes ? 1.0 / 60.0 : 1.0;
  auto series = [&](const char* name, engine::ui::ChartColor color, double Sample::*field) {
    engine::ui::ChartSeries c{name, color, {}};
    for (const Sample& s : all) c.points.push_back({s.time * scale, s.*field});
    return c;
  };
  // A pointer to an int member does not convert to a pointer to a double member, hence a second
  // helper.
  auto intSeries = [&](const char* name, engine::ui::ChartColor color, int Sample::*field) {
    engine::ui::ChartSeries c{name, color, {}};
    for (const Sample& s : all) c.points.push_back({s.time * scale, static_cast<double>(s.*field)});
    return c;
  };
  engine::ui::Chart chart;
  chart.title = "Ironhaul balance: one run";
  chart.xLabel = minutes ? "run time (min)" : "run time (s)";
  chart.panels = {
      {"distance (m)", {series("distance", {40, 90, 200}, &Sample::distance)}},
      {"fuel (l)", {series("fuel", {200, 110, 20}, &Sample::fuel)}},
      {"money ($)", {series("money", {30, 150, 60}, &Sample::money)}},
      {"enemies about, deaths", {intSeries("enemies", {170, 40, 40}, &Sample::enemies),
                                 intSeries("deaths", {20, 20, 20}, &Sample::deaths)}},
  };
  return engine::ui::WriteChartPng(chart, path, error);
}

}  // namespace game
