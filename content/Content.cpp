#include "content/Content.h"

#include "content/scenes/Scenes.h"

namespace content {
void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterStartupScene();
  RegisterShowcaseScene();
}
}  // namespace content
