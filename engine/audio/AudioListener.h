#pragma once
// Marks the ears of the scene (usually on the camera). Positional sources are heard
// relative to the first active listener; with none, from the world origin facing +z.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  AudioListener() = default;
};

}  // namespace engine
