#pragma once
// Marks the ears of the scene (usually on the camera). Positional sources are heard
// relative to the first active listener; with none, from the world origin facing +z.
// Hooks: OnEnable / OnDisable keep the list of active listeners.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  AudioListener() = default;
  void OnEnable() override;
  void OnDisable() override;
  // The first active listener, or nullptr.
  static AudioListener* Active();

 private:
  static inline std::vector<AudioListener*> _active;
};

}  // namespace engine
