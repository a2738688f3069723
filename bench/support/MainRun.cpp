#include "bench/support/MainRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/EngineAssembly.h"
#include "engine/render/RenderModule.h"
#include "game/train/Train.h"
#include "game/world/WorldTime.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
// The opening of the desktop driving scenario (tests/scenarios/scripts/drive_desktop.txt):
// face the doorway, walk and jump into the cab (the control zone seats the player), and
// keep W held: seated, it is the throttle. Its lines up to the first dump, read from the
// scenario itself so the two never drift apart.
std::string DriveScript() {
  std::ifstream in(std::string(IRONHAUL_CONFIG_DIR) + "/../../tests/scenarios/scripts/drive_desktop.txt");
  std::string text, line;
  while (std::getline(in, line) && line.find(" dump ") == std::string::npos) text += line + "\n";
  if (text.find("press Space") == std::string::npos) throw std::runtime_error("the driving scenario's opening is missing");
  return text;
}

std::vector<std::string>& Folders() {
  static std::vector<std::string> folders;
  static const bool once = [] {
    std::atexit([] {
      std::error_code ec;
      for (const std::string& f : Folders()) fs::remove_all(f, ec);
    });
    return true;
  }();
  (void)once;
  return folders;
}
}  // namespace

std::string TempFolder(const std::string& name) {
  static int serial = 0;
  const fs::path p = fs::temp_directory_path() /
                     ("ironhaul-bench-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + "-" + name);
  fs::create_directories(p);
  Folders().push_back(p.string());
  return p.string();
}

const std::string& ToppedUpConfigDir() {
  static const std::string dir = [] {
    const std::string out = TempFolder("config");
    for (const auto& e : fs::directory_iterator(IRONHAUL_CONFIG_DIR))
      if (e.path().extension() == ".json") fs::copy_file(e.path(), fs::path(out) / e.path().filename());
    const fs::path train = fs::path(out) / "train.json";
    nlohmann::json j;
    std::ifstream(train) >> j;
    // Enough for the whole line at full throttle: it burns about 0.55 l a second.
    j["maxFuel"] = 1000;
    j["defaultFuel"] = 1000;
    std::ofstream(train) << j.dump(2);
    return out;
  }();
  return dir;
}

double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

MainRun::MainRun(const std::string& dataDir, bool drive) {
  engine::Log::SetEcho(false);
  setenv("IRONHAUL_CONFIG_DIR", ToppedUpConfigDir().c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 0);  // as the headless game does
  content::Register();
  engine::KeyValueStore::Open(dataDir);
  // The game's own assembly, as the headless game makes it: the system's audio device
  // (OpenAL's null output), the script, the headless platform.
  engine::EngineSetup setup;
  if (drive) setup.script = engine::ScriptedInput::FromText(DriveScript(), "drive_desktop.txt");
  _engine = engine::AssembleEngine(std::move(setup));
  _render = _engine->GetModule<engine::RenderModule>();
  if (!_engine->LoadSceneNow(content::kStartupScene)) throw std::runtime_error("no start-up scene");
}

MainRun::~MainRun() = default;

void MainRun::Frame() { _engine->Step(kFrame); }

bool MainRun::WaitUntilSeated(double maxSeconds) {
  for (int i = 0; i < int(maxSeconds / kFrame); ++i) {
    if (seated()) return true;
    Frame();
  }
  return seated();
}

bool MainRun::DriveTo(float z) {
  // Stalled for a minute of game time: the train is not going to get there.
  int still = 0;
  while (trainZ() < z) {
    const float before = trainZ();
    Frame();
    still = trainZ() > before ? 0 : still + 1;
    if (still > 3600 || !game::Train::instance) return false;
  }
  return true;
}

bool MainRun::seated() const {
  const game::Train* t = game::Train::instance;
  return t && t->controll() && t->trainControl;
}
float MainRun::trainZ() const {
  const game::Train* t = game::Train::instance;
  return t ? t->transform()->position().z : 0.0f;
}
float MainRun::trainSpeed() const { return game::Train::instance ? game::Train::instance->currentSpeed : 0.0f; }
float MainRun::maxSpeed() const { return game::Train::instance ? game::Train::instance->config.maxSpeed : 0.0f; }
bool MainRun::night() const { return game::WorldTime::isNight; }
bool MainRun::halted() const {
  const game::Train* t = game::Train::instance;
  return t && !t->trainControl && t->currentSpeed <= 0.0f;
}

}  // namespace bench
