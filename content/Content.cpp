#include "content/Content.h"

#include "content/scenes/Scenes.h"
#include "content/world/DayNightContent.h"

namespace content {
void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterStartupScene();
  RegisterShowcaseScene();
  RegisterDayNightContent();
}
}  // namespace content
