/*
 * Plays sources as OpenAL voices and brings their settings up to date once a frame. Starting a
 * voice takes a recycled or new device source, attaches the clip's cached buffer and lists the
 * owner; the end of the frame then walks that list to refresh gain, pitch and position and to
 * collect finished one-shots. In loopback the same step also renders the mix. Voice 0 stands for
 * no voice throughout, and without a context the voice calls do nothing, so callers need no
 * special case for silence.
 */
#include "engine/audio/AudioModule.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

struct AudioModule::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  ALCenum renderType = ALC_FLOAT_SOFT;
  // The weak pointer lets a clip die while its upload is still cached; BufferFor uses that to find
  // buffers it can free.
  struct Buffer { std::weak_ptr<const AudioClip> clip; ALuint name = 0; };
  std::unordered_map<uint64_t, Buffer> buffers;
  // Stopped voices with no buffer attached, ready for reuse. Voices in use are held by their
  // AudioSource instead.
  std::vector<ALuint> freeVoices;
  std::vector<Ref<AudioSource>> sources;
  std::vector<int16_t> shortScratch;

  // May fail with the context already created; the constructor then calls Close to clear up.
  bool OpenContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) return false;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
  }

  bool OpenLoopback(int frequency) {
    // Loopback is an extension, so its functions are looked up at run time, with a null device
    // because none is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !renderSamples) return false;
    device = open(nullptr);
    if (!device) return false;
    // Without float support the device mixes in 16 bits, and RenderFrames converts the result.
    renderType = supported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT;
    // No HRTF and no limiter: the rendered mix is plain panning and gains, so tests can
    // measure it.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, renderType,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    return OpenContext(attributes);
  }

  bool OpenDevice() {
    device = alcOpenDevice(nullptr);
    // The master limiter on: several loud clips at once (a volley over the chase music)
    // are held under full scale instead of clipping.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    return device && OpenContext(attributes);
  }

  // Copes with a half-finished open, since context and device are checked separately. Buffers and
  // voices go first because deleting them needs the current context, and the context must go
  // before its device can close.
  void Close() {
    if (context) {
      for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.name);
      if (!freeVoices.empty()) alDeleteSources(static_cast<ALsizei>(freeVoices.size()), freeVoices.data());
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    buffers.clear();
    freeVoices.clear();
  }
};

namespace {
const char* OutputName(AudioModule::Output o) {
  switch (o) {
    case AudioModule::Output::Device: return "device";
    case AudioModule::Output::Loopback: return "loopback";
    case AudioModule::Output::None: return "none";
  }
  return "none";
}
}  // namespace

// Tries the device, then loopback, then settles for no output. Each failed attempt is closed
// before the next state is set, so no half-open handles are left behind.
AudioModule::AudioModule(Options options)
    : _impl(std::make_unique<Impl>()),
      _mixer(std::make_shared<AudioMixer>()),
      _frequency(options.frequency > 0 ? options.frequency : 48000),
      _capture(options.capture),
      _autoRender(options.autoRender) {
  if (current) Log::Warning("Audio: a second audio module replaces the first as the current one");
  current = this;
  if (options.output == Output::Device) {
    if (_impl->OpenDevice()) {
      _output = Output::Device;
      // The device may mix at another rate than the one asked for, so the real rate is read back.
      ALCint rate = 0;
      alcGetIntegerv(_impl->device, ALC_FREQUENCY, 1, &rate);
      if (rate > 0) _frequency = rate;
      return;
    }
    Log::Warning("Audio: no sound output device could be opened; the game runs without sound");
    _impl->Close();
    // Loopback time moves only as samples are rendered. Forcing this on lets sounds advance and
    // end even if the options had turned it off.
    _autoRender = true;
  }
  if (options.output != Output::None && _impl->OpenLoopback(_frequency)) {
    _output = Output::Loopback;
    return;
  }
  if (options.output != Output::None) Log::Warning("Audio: OpenAL could not mix at all; every sound is silent");
  _impl->Close();
  _output = Output::None;
}

AudioModule::~AudioModule() {
  // Sources that outlive the module keep no device voices.
  for (Ref<AudioSource>& r : _impl->sources)
    if (AudioSource* s = r.Get()) {
      // Must come before Close, while the context can still take calls on these voices.
      s->Stop();
      s->_voice = 0;
    }
  _impl->Close();
  // A later module may already have taken over as current; it is then left in place.
  if (current == this) current = nullptr;
}

// Returns the clip's cached buffer or uploads a new one. The clip must not be null and a context
// must be open, which both callers check first.
uint32_t AudioModule::BufferFor(const AudioClipPtr& clip) {
  auto it = _impl->buffers.find(clip->id());
  if (it != _impl->buffers.end()) return it->second.name;
  // Buffers of clips that are gone and no longer playing are freed as new ones come.
  for (auto i = _impl->buffers.begin(); i != _impl->buffers.end();) {
    if (i->second.clip.expired()) {
      // Clears any earlier error, so the check below sees only the result of the delete.
      alGetError();
      alDeleteBuffers(1, &i->second.name);
      if (alGetError() == AL_NO_ERROR) {  // refused while a voice still holds it
        i = _impl->buffers.erase(i);
        continue;
      }
    }
    ++i;
  }
  // Samples outside -1..1 are clamped before scaling: 1.5 becomes 32767, and 0.5 becomes 16384.
  std::vector<int16_t> pcm(clip->samples().size());
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(clip->samples()[i], -1.0f, 1.0f) * 32767.0f));
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
  _impl->buffers[clip->id()] = {clip, b};
  return b;
}

// Does not keep the clip alive: the caller must hold it until it plays, or its buffer may be freed
// by a later upload.
void AudioModule::Preload(const AudioClipPtr& clip) {
  if (_impl->context && clip && clip->frames() > 0) BufferFor(clip);
}

uint32_t AudioModule::StartVoice(AudioSource& source, const AudioClipPtr& clip, bool loop, float volumeScale) {
  if (!_impl->context || !clip || clip->frames() == 0) return 0;
  ALuint v = 0;
  if (!_impl->freeVoices.empty()) {
    v = _impl->freeVoices.back();
    _impl->freeVoices.pop_back();
  } else {
    alGetError();
    alGenSources(1, &v);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of device voices: this one is not heard
  }
  // A recycled voice still carries the settings of its last use, so everything that can differ is
  // set again before play.
  alSourcei(v, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(v, AL_MAX_GAIN, 100.0f);  // mixer levels above 0 dB amplify
  bool listed = false;
  // A source is listed once however many voices it starts, so Apply handles it once per frame.
  for (Ref<AudioSource>& r : _impl->sources) listed = listed || r.Get() == &source;
  if (!listed) _impl->sources.emplace_back(&source);
  // The voice takes the source's current settings before it starts.
  const float group = _mixer->GroupGain(source.outputAudioMixerGroup);
  alSourcef(v, AL_GAIN, std::max(0.0f, source.volume * volumeScale * group));
  // The lower bound turns zero and negative pitches into very slow forward play.
  alSourcef(v, AL_PITCH, std::clamp(source.pitch, 0.01f, 10.0f));
  // The blend acts as a switch here: anything above 0 makes the voice fully positional.
  if (source.spatialBlend > 0.0f) {
    const Vector3 p = Interpolation::DrawnPosition(*source.transform());
    alSourcei(v, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v, AL_POSITION, p.x, p.y, -p.z);
  } else {
    // Position zero relative to the listener keeps the sound at the ears wherever the listener
    // moves.
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v, AL_POSITION, 0, 0, 0);
  }
  // Distances, looping and the relative flag are set only at the start; ApplySource does not
  // refresh them, so later changes wait for the next voice.
  alSourcef(v, AL_REFERENCE_DISTANCE, std::max(0.01f, source.minDistance));
  alSourcef(v, AL_MAX_DISTANCE, std::max(source.minDistance, source.maxDistance));
  alSourcePlay(v);
  return v;
}

void AudioModule::StopVoice(uint32_t voice) {
  if (!_impl->context || !voice) return;
  alSourceStop(voice);
  // OpenAL refuses to delete a buffer that is attached to a source, so detaching it lets BufferFor
  // free it later.
  alSourcei(voice, AL_BUFFER, 0);
  _impl->freeVoices.push_back(voice);
}

bool AudioModule::VoicePlaying(uint32_t voice) const {
  if (!_impl->context || !voice) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioModule::Forget(AudioSource& source) {
  // Stops first, so the source gives up its voices before it leaves the list.
  source.Stop();
  auto& list = _impl->sources;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](Ref<AudioSource>& r) { return !r || r.Get() == &source; }),
             list.end());
}

void AudioModule::ApplySource(AudioSource& s) {
  // One-shots that have ended give their voices back.
  for (size_t i = 0; i < s._oneShots.size();) {
    if (!VoicePlaying(s._oneShots[i])) {
      StopVoice(s._oneShots[i]);
      s._oneShots.erase(s._oneShots.begin() + static_cast<std::ptrdiff_t>(i));
      s._oneShotScales.erase(s._oneShotScales.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  const float group = _mixer->GroupGain(s.outputAudioMixerGroup);
  const float pitch = std::clamp(s.pitch, 0.01f, 10.0f);
  const bool positional = s.spatialBlend > 0.0f;
  Vector3 p(0.0f);
  if (positional) p = Interpolation::DrawnPosition(*s.transform());
  // Gain is a product: volume 0.5, scale 0.5 and group gain 2 give 0.5. The main voice uses scale
  // 1.
  auto apply = [&](ALuint v, float scale) {
    alSourcef(v, AL_GAIN, std::max(0.0f, s.volume * scale * group));
    alSourcef(v, AL_PITCH, pitch);
    if (positional) alSource3f(v, AL_POSITION, p.x, p.y, -p.z);
  };
  if (s._voice) apply(s._voice, 1.0f);
  for (size_t i = 0; i < s._oneShots.size(); ++i) apply(s._oneShots[i], s._oneShotScales[i]);
}

void AudioModule::Apply() {
  if (!_impl->context) return;
  AudioListener* l = AudioListener::Active();
  // With no listener, the forward axis (0, 0, 1) becomes OpenAL's default (0, 0, -1) once
  // mirrored.
  Vector3 pos(0.0f), fwd(0, 0, 1), up(0, 1, 0);
  if (l) {
    // Heard from where the listener is drawn, between physics steps, like the picture.
    const Pose drawn = Interpolation::Drawn(*l->transform());
    pos = drawn.position;
    fwd = drawn.rotation * Vector3(0, 0, 1);
    up = drawn.rotation * Vector3(0, 1, 0);
  }
  // The world is left-handed (+z forward), OpenAL right-handed: mirror z.
  alListener3f(AL_POSITION, pos.x, pos.y, -pos.z);
  const ALfloat orientation[6] = {fwd.x, fwd.y, -fwd.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);

  auto& list = _impl->sources;
  // Dead references must go before the loop below, which dereferences each entry unchecked.
  list.erase(std::remove_if(list.begin(), list.end(), [](Ref<AudioSource>& r) { return !r; }), list.end());
  for (Ref<AudioSource>& r : list) ApplySource(*r.Get());
}

void AudioModule::BeginFrame() { _mixer->Advance(Time::unscaledDeltaTime); }

void AudioModule::EndFrame() {
  // A real device mixes on its own clock, and with autoRender off the caller renders, so only the
  // settings are refreshed here.
  if (_output != Output::Loopback || !_autoRender) {
    Apply();
    return;
  }
  // Carries the fraction of a sample frame over, so rounding does not build up. At 48000 Hz a
  // frame of 0.0101 s owes 484.8: 484 are rendered and 0.8 is kept, so the next one owes 485.6 and
  // renders 485.
  _renderDebt += static_cast<double>(Time::unscaledDeltaTime) * _frequency;
  const int frames = static_cast<int>(_renderDebt);
  _renderDebt -= frames;
  if (frames > 0)
    RenderFrames(frames, _scratch);  // applies levels and positions first
  else
    Apply();
}

void AudioModule::RenderFrames(int frames, std::vector<float>& out) {
  out.clear();
  if (_output != Output::Loopback || frames <= 0) return;
  Apply();
  out.resize(static_cast<size_t>(frames) * 2);
  if (_impl->renderType == ALC_FLOAT_SOFT) {
    _impl->renderSamples(_impl->device, out.data(), frames);
  } else {
    _impl->shortScratch.resize(out.size());
    _impl->renderSamples(_impl->device, _impl->shortScratch.data(), frames);
    for (size_t i = 0; i < out.size(); ++i) out[i] = _impl->shortScratch[i] / 32768.0f;
  }
  // Grows with every render until ClearCaptured is called.
  if (_capture) _captured.insert(_captured.end(), out.begin(), out.end());
}

int AudioModule::playingVoices() const {
  int n = 0;
  for (const Ref<AudioSource>& r : _impl->sources)
    if (AudioSource* s = r.Get()) {
      // Asks the device for the state, so a one-shot that has ended but is not yet collected does
      // not count.
      n += VoicePlaying(s->_voice) ? 1 : 0;
      for (uint32_t v : s->_oneShots) n += VoicePlaying(v) ? 1 : 0;
    }
  return n;
}

void AudioModule::Dump(nlohmann::json& root) {
  root["audioOutput"] = {{"output", OutputName(_output)}, {"frequency", _frequency}, {"voices", playingVoices()}};
}

}  // namespace engine
