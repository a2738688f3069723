#pragma once
// One main run for a benchmark program on the game's own engine: the player turns to the
// cab, walks and jumps in and sits down (scripted keys, as a player would), then the train
// is held at full speed by hand and topped up before its tank runs dry. Each frame is one
// step of `frame` seconds.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchEngine.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "game/train/Train.h"

namespace bench {

struct SeatedRide {
  std::unique_ptr<engine::Engine> engine;
  double frame;

  // `name` names the store's temporary folder.
  SeatedRide(const std::string& name, double frameSeconds) : frame(frameSeconds) {
    engine::Log::SetEcho(false);
    engine = MakeEngine();
    engine::KeyValueStore::Open(
        (std::filesystem::temp_directory_path() / ("ironhaul-bench-" + name + "-" + std::to_string(getpid()))).string());
    content::Register();
    engine->LoadSceneNow("SampleScene");
    engine->AddModule(engine::ScriptedInput::FromText("at 0.5 mouse -960 0\nat 1.0 down W\nat 1.1 press Space\nat 1.5 up W\n", "ride"));
    for (int i = 0; i < 150; ++i) engine->Step(1.0 / 60.0);
    if (!train().controll()) std::abort();  // not seated: the measurement would mean nothing
    train().currentSpeed = train().config.maxSpeed;
    for (int i = 0; i < 60; ++i) Frame();
  }
  game::Train& train() { return *game::Train::instance; }
  void Frame() {
    game::Train& t = train();
    t.inputGas = true;
    t.Gas();
    if (t.currentFuel < 20.0f) t.AddFuel(80.0f);
    engine->Step(frame);
  }
};

}  // namespace bench
