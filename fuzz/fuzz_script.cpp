// The input-script parser: any text is either refused with a ScriptError or parsed into
// lines whose arguments are all converted; then a few frames run the parsed script with
// every engine verb handled, so a converted argument that breaks a handler shows up too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::Log::SetEcho(false);
    content::Register();  // the game's verbs (teleport, look, damage, bonds, ...)
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<engine::ScriptedInput> script;
  try {
    script = engine::ScriptedInput::FromText(text, "fuzz");
  } catch (const engine::ScriptError&) {
    return 0;
  }
  // Run the lines the engine handles itself in a bare engine (no scene: the game's verbs
  // only warn). "dump" would write files named by the input: it is left out.
  if (text.find("dump") != std::string_view::npos) return 0;
  engine::Engine eng;
  eng.AddModule(std::move(script));
  for (int i = 0; i < 4 && !eng.quitRequested(); ++i) eng.Step(0.25);
  engine::Input::Reset();
  engine::Log::Clear();
  return 0;
}
