/*
 * Turns calls on a source into voices of the current AudioModule and keeps their ids, one for the
 * clip and a list for one-shots. Stopping and querying go back through those ids. With no current
 * module, nothing starts and isPlaying is false.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioModule.h"

namespace engine {

AudioSource::~AudioSource() {
  if (AudioModule::current) AudioModule::current->Forget(*this);
}

void AudioSource::Play() {
  AudioModule* m = AudioModule::current;
  if (!m) return;
  // The old voice must end before its id is overwritten, or Stop could no longer reach it.
  // One-shots keep sounding.
  if (_voice) m->StopVoice(_voice);
  _voice = clip ? m->StartVoice(*this, clip, loop, 1.0f) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  AudioModule* m = AudioModule::current;
  if (!m || !c) return;
  // A zero id means no voice started. The two lists share an index, so they grow and clear
  // together.
  if (uint32_t v = m->StartVoice(*this, c, false, volumeScale)) {
    _oneShots.push_back(v);
    _oneShotScales.push_back(volumeScale);
  }
}

void AudioSource::Stop() {
  AudioModule* m = AudioModule::current;
  if (!m) return;
  if (_voice) m->StopVoice(_voice);
  _voice = 0;
  for (uint32_t v : _oneShots) m->StopVoice(v);
  _oneShots.clear();
  _oneShotScales.clear();
}

bool AudioSource::isPlaying() const {
  AudioModule* m = AudioModule::current;
  if (!m) return false;
  if (_voice && m->VoicePlaying(_voice)) return true;
  for (uint32_t v : _oneShots)
    if (m->VoicePlaying(v)) return true;
  return false;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
