#include "engine/platform/Platform.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
struct Platform::Impl {};
Platform::Platform() : _impl(std::make_unique<Impl>()) {}
Platform::~Platform() = default;
bool Platform::Open(const WindowOptions&) {
  Log::Error("window: not available in this build");
  return false;
}
void Platform::Close() {}
bool Platform::isOpen() const { return false; }
void Platform::BeginFrame() {}
void Platform::Render() {}
void Platform::Dump(nlohmann::json& root) { root["platform"] = {{"window", false}}; }
void Platform::RequestScreenshot(const std::string&, std::function<void(bool)> done) {
  if (done) done(false);
}
bool Platform::closeRequested() const { return false; }
void Platform::ToggleFullscreen() {}
}  // namespace engine
