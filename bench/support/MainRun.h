#pragma once
// The main run as a player plays it, for the benchmarks that measure it: the game's own
// engine (AssembleEngine, as the headless game calls it: the audio device, scripted input,
// physics, the render module counting what it would draw, the headless platform, the
// interface) and start-up path, a first launch, and a player
// who turns to the cab, jumps in, sits down and holds the throttle for the rest of the run.
//
// The tank is topped up by the configuration, not by the benchmark: the authored files are
// copied once per process to a temporary folder with `maxFuel` and `defaultFuel` raised so
// a full-throttle run reaches the station (the authored tank lasts about three minutes),
// and $IRONHAUL_CONFIG_DIR points there.
#include <memory>
#include <string>

namespace engine {
class Engine;
class RenderModule;
}  // namespace engine

namespace bench {

class MainRun {
 public:
  static constexpr double kFrame = 1.0 / 60.0;  // the headless game's frame

  // Builds the engine and loads the start-up scene. `dataDir` holds the persistent store;
  // a folder without a store is a first launch, which goes straight to the main run. With
  // `drive` false the player is given no input and stands where the run puts them.
  explicit MainRun(const std::string& dataDir, bool drive = true);
  ~MainRun();
  MainRun(const MainRun&) = delete;
  MainRun& operator=(const MainRun&) = delete;

  void Frame();
  // Frames until the player sits at the controls of the main run's train; false if that
  // does not happen within `maxSeconds` of game time.
  bool WaitUntilSeated(double maxSeconds = 10.0);
  // Frames until the train is at `z` or beyond; false if it stops short.
  bool DriveTo(float z);

  engine::Engine& engine() { return *_engine; }
  engine::RenderModule* render() const { return _render; }
  bool seated() const;      // at the controls, and the controls still obey
  float trainZ() const;
  float trainSpeed() const;
  float maxSpeed() const;
  bool night() const;       // WorldTime's night flag (blends count as the time they leave)
  bool halted() const;      // control lost near the station, and standing still

 private:
  std::unique_ptr<engine::Engine> _engine;
  engine::RenderModule* _render = nullptr;
};

// The copied configuration folder with the tank topped up (made on the first call).
const std::string& ToppedUpConfigDir();
// A fresh temporary folder under the system's, removed when the process ends normally.
std::string TempFolder(const std::string& name);
// Resident memory of this process, in MiB.
double ResidentMB();

}  // namespace bench
