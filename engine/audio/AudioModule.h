#pragma once
// Audio output on OpenAL Soft: opens the device, owns the main mixer, keeps every playing
// source's gain, pitch and position up to date once per frame, and uploads clips.
//
// Outputs:
//   Device    the system's default device; with ALSOFT_DRIVERS=null (headless runs) it
//             plays into nothing in real time. If no device opens (a machine with no sound
//             card) the module logs a warning and falls back to Loopback, so the game runs.
//   Loopback  ALC_SOFT_loopback: nothing reaches a speaker; the module renders the mix
//             itself at the end of every frame, as much as the frame's real time lasted.
//             Deterministic: tests read the rendered stereo samples back (capture).
// If even the loopback device cannot be made, every source is silent and the game goes on.
//
// Frame hooks: BeginFrame advances the mixer's snapshot transition; EndFrame applies levels
// and positions and, in Loopback, renders. Dump adds "audioOutput".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Module.h"

namespace engine {

class AudioSource;

class AudioModule : public EngineModule {
 public:
  enum class Output { Device, Loopback, None };
  struct Options {
    Output output = Output::Device;
    int frequency = 48000;   // [Hz] loopback mix rate
    bool capture = false;    // loopback: keep the rendered samples for captured()
    bool autoRender = true;  // loopback: render the frame's real time in EndFrame
  };

  static inline AudioModule* current = nullptr;

  AudioModule() : AudioModule(Options{}) {}
  explicit AudioModule(Options options);
  ~AudioModule() override;

  const char* Name() const override { return "audio"; }
  FramePlace Place() const override { return FramePlace::Audio; }
  void BeginFrame() override;
  void EndFrame() override;
  void Dump(nlohmann::json& root) override;

  // What the module actually opened (Loopback after a failed Device, None if nothing).
  Output output() const { return _output; }
  int frequency() const { return _frequency; }
  const std::shared_ptr<AudioMixer>& mixer() const { return _mixer; }

  // Loopback: mixes `frames` stereo frames (interleaved float) into `out`, replacing it.
  // Levels and positions are applied first. Empty when the output is not Loopback.
  void RenderFrames(int frames, std::vector<float>& out);
  // Loopback with capture: everything rendered so far, stereo interleaved.
  const std::vector<float>& captured() const { return _captured; }
  void ClearCaptured() { _captured.clear(); }

  // Device sources currently playing (clips and one-shots).
  int playingVoices() const;

  // Hands the clip to the device now rather than when it first plays: converting and
  // uploading a long clip is a frame's worth of work, better spent while a scene loads.
  void Preload(const AudioClipPtr& clip);

  // --- used by AudioSource ---
  uint32_t StartVoice(AudioSource& source, const AudioClipPtr& clip, bool loop, float volumeScale);
  void StopVoice(uint32_t voice);
  bool VoicePlaying(uint32_t voice) const;
  void Forget(AudioSource& source);

 private:
  struct Impl;
  void Apply();
  void ApplySource(AudioSource& s);
  uint32_t BufferFor(const AudioClipPtr& clip);

  std::unique_ptr<Impl> _impl;
  std::shared_ptr<AudioMixer> _mixer;
  Output _output = Output::None;
  int _frequency = 48000;
  bool _capture = false, _autoRender = true;
  double _renderDebt = 0.0;
  std::vector<float> _captured, _scratch;
};

}  // namespace engine
