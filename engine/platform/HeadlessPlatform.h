#pragma once
// The platform of headless runs and tests: no window, nothing drawn. It keeps the screen
// at its set size and leaves input to the scripted source; the render module still counts
// what would be drawn.
#include "engine/core/Module.h"

namespace engine {

class HeadlessPlatform : public EngineModule {
 public:
  const char* Name() const override { return "platform"; }
  FramePlace Place() const override { return FramePlace::Platform; }
  void Dump(nlohmann::json& root) override;
};

}  // namespace engine
