#include "app/App.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include "content/Content.h"
#include "content/config/Configs.h"
#include "content/services/ServicesContent.h"
#include "content/ui/ScreenAdaptation.h"
#include "content/ui/ItemIcons.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/core/Screen.h"
#include "engine/platform/EngineAssembly.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Interface.h"
#include "game/bot/Autoplayer.h"
#include "game/services/RunReport.h"
#include "game/services/AnalyticsReport.h"
#include <fstream>

namespace app {
namespace {
// A signal handler may safely write little more than this type. The main loop reads it once per
// pass, so a frame in progress finishes and the dump and flush after the loop still run.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
  bool headless = false;
  double dt = 1.0 / 60.0;
  int64_t frames = -1;
  double seconds = -1.0;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string scene;
  std::string input;
  std::string dump;
  std::string log;
  bool touch = false;
  std::string screenshot;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int msaa = 4;
  std::string reportAnalytics;
  bool fps = false;
  bool autoplay = false;
  std::string record;
  std::string report;
  std::string samples;
};

// Numbers on the command line are read as the script's are: plain decimals, each option
// with its range. CLI11 would take "nan", saturate a seed past 2^64 - 1 and call "abc"
// out of range; the messages here say what is wrong.
struct OptionError {
  std::string message;
};
std::string Text(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
double Decimal(const std::string& option, const std::string& text, double min, double max) {
  double v = 0.0;
  const engine::NumberRead r = engine::ReadDecimal(text, v);
  const std::string quoted = "'" + engine::Quoted(text) + "'";
  if (r == engine::NumberRead::NotANumber) throw OptionError{option + ": " + quoted + " is not a number"};
  if (r == engine::NumberRead::OutOfRange || v < min || v > max)
    throw OptionError{option + ": " + quoted + " is out of range (" + Text(min) + " to " + Text(max) + ")"};
  return v;
}
int64_t Whole(const std::string& option, const std::string& text, int64_t min, int64_t max) {
  int64_t v = 0;
  const engine::NumberRead r = engine::ReadInteger(text, v);
  const std::string quoted = "'" + engine::Quoted(text) + "'";
  if (r == engine::NumberRead::NotANumber) throw OptionError{option + ": " + quoted + " is not a whole number"};
  if (r == engine::NumberRead::OutOfRange || v < min || v > max)
    throw OptionError{option + ": " + quoted + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")"};
  return v;
}
uint64_t Seed(const std::string& text) {
  uint64_t v = 0;
  const engine::NumberRead r = engine::ReadUnsigned(text, v);
  const std::string quoted = "'" + engine::Quoted(text) + "'";
  if (r == engine::NumberRead::NotANumber) throw OptionError{"--seed: " + quoted + " is not a whole number"};
  if (r == engine::NumberRead::OutOfRange)
    throw OptionError{"--seed: " + quoted + " is out of range (0 to 18446744073709551615)"};
  return v;
}
}  // namespace

int Run(int argc, char** argv) {
  Options o;
  std::string dtText, framesText, secondsText, seedText, widthText, heightText;
  CLI::App cli{"Ironhaul: drive the train, scavenge, survive the nights, reach the end station."};
  cli.add_flag("--headless", o.headless, "Run without a window (fixed frame time, no drawing)");
  auto* dt = cli.add_option("--dt", dtText, "Frame time in seconds, 0.0001 to 1 (headless; windowed runs use real time unless given)")->type_name("S");
  auto* frames = cli.add_option("--frames", framesText, "Stop after N frames")->type_name("N");
  auto* seconds = cli.add_option("--seconds", secondsText, "Stop after S seconds of unscaled time")->type_name("S")->excludes(frames);
  cli.add_option("--seed", seedText, "Seed of the random source, 0 to 2^64-1 (a seeded headless run repeats exactly)")->type_name("N");
  cli.add_option("--data-dir", o.dataDir, "Folder of the persistent store (default $XDG_DATA_HOME/ironhaul)");
  cli.add_option("--scene", o.scene, "Start in this scene instead of the start-up scene");
  cli.add_option("--input", o.input, "Scripted input file (see the README)");
  cli.add_option("--dump", o.dump, "Write the JSON state dump to FILE at the end");
  cli.add_option("--log", o.log, "Also write the log to FILE");
  cli.add_flag("--touch", o.touch, "Touch controls: on-screen joystick, jump button and drag-to-look (the mouse stands in for a finger)");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame (--frames N, default 60) as a PNG and exit")
      ->excludes("--headless");
  auto* width = cli.add_option("--width", widthText, "Window width in pixels, 64 to 16384")->type_name("PIXELS");
  auto* height = cli.add_option("--height", heightText, "Window height in pixels, 64 to 16384")->type_name("PIXELS");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--msaa", o.msaa, "Samples per pixel for smooth edges: 0 (none), 2, 4 (default) or 8")
      ->check(CLI::IsMember({0, 2, 4, 8}))
      ->excludes("--headless");
  cli.add_flag("--autoplay", o.autoplay, "A bot plays the run with the keys and the mouse, logging what it does (\"autoplay: ...\")");
  cli.add_option("--record", o.record, "Write the game's input to FILE as an input script (replay it with --input and the seed and frame time its first line names)")
      ->type_name("FILE");
  cli.add_option("--report", o.report, "At the end, draw the run's distance, deaths, fuel, money and enemies over time as a PNG plot in FILE")
      ->type_name("FILE");
  cli.add_option("--samples", o.samples, "Write a CSV line every game minute: resident memory, the longest frame, distance, deaths, fuel, money, enemies")
      ->type_name("FILE");
  cli.add_flag("--fps", o.fps, "Show the frame-rate overlay (frame time, average, highest and lowest of the last 60 frames; caps the frame rate at 60)");
  cli.add_option("--report-analytics", o.reportAnalytics, "Summarise an analytics file (runs, distance, deaths, revives, adverts) and exit")
      ->type_name("FILE");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "ironhaul: " << e.what() << "\n\n" << cli.help();
    return 2;
  }
  try {
    if (dt->count()) o.dt = Decimal("--dt", dtText, 1e-4, 1.0);
    if (frames->count()) o.frames = Whole("--frames", framesText, 0, std::numeric_limits<int64_t>::max());
    if (seconds->count()) o.seconds = Decimal("--seconds", secondsText, 0.0, 1e9);
    if (!seedText.empty() || cli.count("--seed")) o.seed = Seed(seedText);
    if (width->count()) o.width = static_cast<int>(Whole("--width", widthText, 64, 16384));
    if (height->count()) o.height = static_cast<int>(Whole("--height", heightText, 64, 16384));
  } catch (const OptionError& e) {
    std::cerr << "ironhaul: " << e.message << "\n";
    return 2;
  }

  if (!o.reportAnalytics.empty()) {
    std::ifstream in(o.reportAnalytics);
    if (!in) {
      std::cerr << "ironhaul: --report-analytics: " << o.reportAnalytics << ": cannot be read\n";
      return 2;
    }
    std::cout << game::AnalyticsReport::Summarise(in);
    return 0;
  }

  if (!o.log.empty() && !engine::Log::SetFile(o.log)) return 2;

  // Every authored file is read and checked here, before the first frame: a bad one stops
  // the game with its file, key and value named (exit 2), on stderr and in the log file.
  // Content then registers the game's own script commands, which the script may use.
  try {
    content::Register(content::LoadConfigs());
  } catch (const engine::ConfigError& e) {
    engine::Log::Error(std::string("bad config: ") + e.what());
    return 2;
  }
  content::ForceTouchMode(o.touch);
  content::ShowFrameRate(o.fps);
  std::unique_ptr<engine::ScriptedInput> script;
  if (!o.input.empty()) {
    try {
      script = engine::ScriptedInput::FromFile(o.input);
    } catch (const engine::ScriptError& e) {
      std::cerr << "ironhaul: bad input script: " << e.what() << "\n";
      return 2;
    }
  }

  if (!o.screenshot.empty() && o.frames < 0) o.frames = 60;
  // Checked before a window opens, so a typo fails fast.
  const std::string first = o.scene.empty() ? std::string(content::kStartupScene) : o.scene;
  if (!engine::SceneManager::HasScene(first)) {
    std::cerr << "ironhaul: unknown scene '" << first << "'\n";
    return 2;
  }

  // The store's folder and the dump's file are checked before the run, so a run that could
  // never save its results does not play first. A corrupt store is set aside here with a
  // warning; one that cannot be read is left alone and the game stops.
  const std::string dataDir = o.dataDir.empty() ? engine::KeyValueStore::DefaultDataDir() : o.dataDir;
  try {
    engine::KeyValueStore::Open(dataDir);
  } catch (const engine::StoreError& e) {
    std::cerr << "ironhaul: " << e.what() << "\n";
    return 2;
  }
  if (std::string why = engine::Files::CheckWritableFolder(dataDir); !why.empty()) {
    std::cerr << "ironhaul: " << (o.dataDir.empty() ? "data folder " : "--data-dir: ") << dataDir << ": " << why << "\n";
    return 2;
  }
  int dumpHeld = -1;  // a pipe named by --dump stays open until the dump is written
  if (!o.dump.empty()) {
    if (std::string why = engine::Files::CheckOutput(o.dump, &dumpHeld); !why.empty()) {
      std::cerr << "ironhaul: --dump: " << o.dump << ": " << why << "\n";
      return 2;
    }
  }

  // The recording is opened (created or truncated) before the run, so a path that cannot be
  // written stops the game before it is played.
  std::unique_ptr<engine::InputRecorder> recorder;
  if (!o.record.empty()) {
    std::string why;
    recorder = engine::InputRecorder::Open(o.record, &why);
    if (!recorder) {
      std::cerr << "ironhaul: --record: " << o.record << ": " << why << "\n";
      return 2;
    }
    // A replay needs the seed: an unseeded run gets one drawn here and named in the file.
    if (!o.seed) o.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  }

  // The report's files are checked before the run too: a PNG path that cannot be written
  // would lose the whole run's plot at the end.
  std::unique_ptr<game::RunReport> runReport;
  if (!o.report.empty() || !o.samples.empty()) runReport = std::make_unique<game::RunReport>();
  if (!o.report.empty()) {
    if (std::string why = engine::Files::CheckOutput(o.report, nullptr); !why.empty()) {
      std::cerr << "ironhaul: --report: " << o.report << ": " << why << "\n";
      return 2;
    }
  }
  if (!o.samples.empty()) {
    std::string why;
    if (!runReport->OpenSamples(o.samples, &why)) {
      std::cerr << "ironhaul: --samples: " << o.samples << ": " << why << "\n";
      return 2;
    }
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // A dump reader that goes away is a failed write (logged), not a killed game.
  std::signal(SIGPIPE, SIG_IGN);
  // A file size cap (ulimit -f) is a failed write (the analytics file drops its events),
  // not a killed game.
  std::signal(SIGXFSZ, SIG_IGN);

  // Analytics start before the first scene, writing beside the store.
  content::StartAnalytics(content::RegisteredConfigs(), dataDir);

  // Headless runs play into OpenAL's null output unless the caller chose a driver.
  if (o.headless) setenv("ALSOFT_DRIVERS", "null", 0);
  engine::EngineSetup setup;
  setup.window = !o.headless;
  setup.script = std::move(script);
  std::unique_ptr<engine::Engine> assembled = engine::AssembleEngine(std::move(setup));
  engine::Engine& eng = *assembled;
  if (o.autoplay) eng.AddModule(std::make_unique<game::Autoplayer>(game::Autoplayer::Settings{}));
  game::RunReport* report = runReport.get();
  if (runReport) eng.AddModule(std::move(runReport));
  if (o.seed) engine::Random::InitState(*o.seed);
  engine::Platform* window = nullptr;
  if (!o.headless) {
    window = eng.GetModule<engine::Platform>();
    engine::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.msaa = o.msaa;
    if (!window->Open(wo)) {
      std::cerr << "ironhaul: cannot open a window (no display?); run with --headless\n";
      return 1;
    }
    window->drawInterface = [] { engine::ui::DrawInterface(); };
  } else {
    if (width->count()) engine::Screen::width = o.width;
    if (height->count()) engine::Screen::height = o.height;
  }
  // Item pictures: read from the icon cache, or drawn with the window's GPU and cached.
  content::PrepareItemIcons();

  // A recorded game steps fixed frame times (paced to the clock in a window), so that frame N
  // of the replay is frame N of the game.
  const bool fixedStep = o.headless || dt->count() > 0 || recorder;
  if (recorder) {
    char dtText[32];
    std::snprintf(dtText, sizeof dtText, "%.17g", o.dt);
    std::string replay = "--headless --seed " + std::to_string(*o.seed) + " --dt " + dtText + " --width " +
                         std::to_string(engine::Screen::width) + " --height " + std::to_string(engine::Screen::height);
    if (!o.scene.empty()) replay += " --scene " + o.scene;
    if (o.touch) replay += " --touch";
    recorder->Comment("input recorded by ironhaul; replay: ironhaul " + replay + " --input FILE");
    recorder->Start();
    engine::Log::Info("record: writing the input to " + o.record + " (fixed frames of " + dtText + " s)");
  }
  bool screenshotOk = o.screenshot.empty();
  auto last = std::chrono::steady_clock::now();
  eng.LoadSceneNow(first);
  while (!eng.quitRequested() && !g_stop && !(window && window->closeRequested())) {
    if (o.frames >= 0 && engine::Time::frameCount >= o.frames) break;
    if (o.seconds >= 0 && engine::Time::unscaledTimeAsDouble + 1e-9 >= o.seconds) break;
    if (window && !o.screenshot.empty() && engine::Time::frameCount + 1 == o.frames)
      window->RequestScreenshot(o.screenshot, [&screenshotOk](bool ok) { screenshotOk = ok; });
    double step = o.dt;
    if (!fixedStep) {
      const auto now = std::chrono::steady_clock::now();
      step = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, 0.25);
      last = now;
    }
    eng.Step(step);
    if (recorder) recorder->EndFrame(engine::Time::frameCount);
    // Where vsync is unavailable, a target frame rate keeps the loop from spinning.
    if (window && !fixedStep && engine::Time::targetFrameRate > 0)
      std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / engine::Time::targetFrameRate));
    if (window && fixedStep && recorder) {
      // A recorded window plays at the clock's pace: one fixed frame per frame time.
      last += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(o.dt));
      const auto now = std::chrono::steady_clock::now();
      if (last < now - std::chrono::milliseconds(250)) last = now;  // a stall is not caught up
      std::this_thread::sleep_until(last);
    }
  }

  int code = screenshotOk ? 0 : 1;
  if (report && !o.report.empty()) {
    std::string why;
    if (report->WritePlot(o.report, &why)) {
      engine::Log::Info("report: " + o.report + ": " + std::to_string(report->samples().size()) + " samples drawn");
    } else {
      engine::Log::Error("report: cannot write " + o.report + ": " + why);
      code = 1;
    }
  }
  if (recorder) {
    std::string why;
    if (!recorder->Finish(engine::Time::frameCount, &why)) {
      engine::Log::Error("record: " + o.record + ": the recording is incomplete: " + why);
      code = 1;
    }
  }
  if (!o.dump.empty() && !engine::StateDump::Write(o.dump)) code = 1;
  if (dumpHeld >= 0) ::close(dumpHeld);
  engine::KeyValueStore::Flush();
  content::StopAnalytics();
  return code;
}

}  // namespace app
