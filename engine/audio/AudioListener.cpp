/*
 * Keeps enabled listeners in the order they were enabled, so Active returns the one enabled
 * longest.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

void AudioListener::OnEnable() { _active.push_back(this); }
void AudioListener::OnDisable() { _active.erase(std::remove(_active.begin(), _active.end(), this), _active.end()); }
AudioListener* AudioListener::Active() { return _active.empty() ? nullptr : _active.front(); }

}  // namespace engine
