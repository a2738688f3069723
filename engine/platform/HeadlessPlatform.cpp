/*
 * Reports under the "platform" key that there is no window, plus the current screen size.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"

namespace engine {
void HeadlessPlatform::Dump(nlohmann::json& root) {
  root["platform"] = {{"window", false}, {"width", Screen::width}, {"height", Screen::height}};
}
}  // namespace engine
