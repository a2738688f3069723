/*
 * Turns named game events into playback from the AudioConfig catalogue. Effects go as one-shots to
 * a single shared source, while music requests pass through PlayMusic to CrossFade, which swaps
 * the clip while the mixer's "Music" level is down. Fades are coroutines that write that level
 * frame by frame, and each kind has a handle that rejects a second start while the first still
 * runs. The clip on the music source doubles as the record of which track is current, so the music
 * rules compare clips before they act. Awake must run first, because later fades and the Enable
 * calls return to the levels it reads.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"
#include "game/world/WorldTime.h"

namespace game {
namespace {

constexpr float kStartMusicFadeSeconds = 4.0f;

// The tolerance works both ways: -79.9 counts as audible, and so does -80.1.
bool IsSilent(float db) {
  // -80 within a relative tolerance of 1e-6 (8e-5 dB at this magnitude).
  return std::fabs(db - AudioManager::MIN_VOLUME) <= 1e-6f * std::fabs(AudioManager::MIN_VOLUME);
}

// Compares the pointers, not the audio they hold. Two empty pointers match, so callers that need a
// real track must test for an empty clip themselves.
bool SameClip(const engine::AudioClipPtr& a, const engine::AudioClipPtr& b) { return a == b; }

// Whether the time of day is one of the nights; by day, and while no cycle exists, false.
bool IsNight() { return WorldTime::instance && WorldTime::instance->timeOfDay != WorldTime::TimeOfDay::Day; }

}  // namespace

// A second manager returns before it takes the instance, reads levels or registers the dump, so it
// has nothing to undo in OnDestroy.
void AudioManager::Awake() {
  if (_instance) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Read before any fade or Disable call can move the levels, since these are the values the
  // Enable calls and FadeIn go back to. Without a mixer they become 0 dB.
  _musicLevelAtCreation = GetLevel(_musicParameter);
  _soundLevelAtCreation = GetLevel(_soundParameter);
  _totalLevelAtCreation = GetLevel(_totalParameter);

  // The callback captures `this`, so it must be unregistered before this manager goes away;
  // OnDestroy does that.
  engine::StateDump::Register("audio", [this](nlohmann::json& j) {
    engine::AudioClipPtr clip = CurrentAudioClip();
    engine::AudioSource* steps = footstepSource.Get();
    j = {{"Total", GetTotalVolume()},
         {"Sound", GetSoundVolume()},
         {"Music", GetMusicVolume()},
         {"music", clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr)},
         {"_chaseBanditsPlayed", _chaseBanditsPlayed},
         {"_startMusicDisabled", _startMusicDisabled},
         {"fades", {{"crossFade", crossFading()}, {"fadeOut", fadingOut()}, {"fadeIn", fadingIn()}}},
         {"footstepsPlaying", steps && steps->isPlaying()}};
  });
}

void AudioManager::OnDestroy() {
  // A rejected duplicate is destroyed too. Without this test it would clear the live manager's
  // instance and remove its dump entry.
  if (_instance != this) return;
  _instance = nullptr;
  engine::StateDump::Unregister("audio");
}

void AudioManager::Update() {
  if (_startMusicDisabled || !Config()) return;
  Player* player = Player::instance;
  if (!player || player->GetMaxPlayerPos() < player->config.disableMusicDistance) return;
  engine::AudioSource* music = musicSource.Get();
  // The empty-clip test is needed because SameClip would match a silent source with a catalogue
  // entry that has no clip. While another track is current the flag stays unset and the check
  // repeats next frame.
  if (!music || !music->clip || !SameClip(music->clip, Config()->StartWind().Сlip)) return;
  // Set once and not cleared here, so start music played again later is not faded out by distance.
  _startMusicDisabled = true;
  // Starts from the present level, so a lowered music volume does not jump up before it fades.
  FadeOut(GetLevel(_musicParameter), kStartMusicFadeSeconds);
}

// Tells which clip is assigned, not whether it can be heard. During the first stage of a
// cross-fade this is still the old track.
engine::AudioClipPtr AudioManager::CurrentAudioClip() const {
  engine::AudioSource* music = musicSource.Get();
  return music ? music->clip : nullptr;
}

// ------------------------------------------------------------------ machinery

void AudioManager::PlaySound(const AudioConfigData& data) {
  engine::AudioSource* s = soundSource.Get();
  if (!s || !data.Сlip) return;
  // The volume is written to the shared source and stays there until the next effect overwrites
  // it.
  s->volume = data.Volume;
  s->PlayOneShot(data.Сlip);
}

void AudioManager::PlayMusic(const AudioConfigData* data) {
  if (!data) return;
  // Asking for the current track neither restarts it nor applies the entry's volume again.
  if (SameClip(CurrentAudioClip(), data->Сlip)) return;
  CrossFade(data->Сlip, data->Volume, data->FadeOut, data->FadeIn);
}

void AudioManager::CrossFade(engine::AudioClipPtr newClip, float volume, float fadeOut, float fadeIn) {
  // A request made during a running cross-fade is dropped, not queued; a caller that still wants
  // the track has to ask again.
  if (_crossFadeHandle.IsRunning()) return;
  _crossFadeHandle = StartRoutine(CrossFadeRoutine(std::move(newClip), volume, fadeOut, fadeIn,
                                                   [this] { _crossFadeHandle = {}; }));
}

engine::Routine AudioManager::CrossFadeRoutine(engine::AudioClipPtr newClip, float volume, float fadeOut,
                                               float fadeIn, std::function<void()> onComplete) {
  // Captured before the first stage drives the mixer to silence, because the second stage must
  // return to it: a level of -10 goes -10, -80, -10.
  float level = GetLevel(_musicParameter);
  // A finished FadeOut leaves the mixer at -80. Without this fallback the next track would fade
  // from silence to silence.
  if (IsSilent(level)) level = _musicLevelAtCreation;
  if (IsSilent(level)) co_return;  // nothing could be heard: leave everything as it is

  engine::AudioSource* music = musicSource.Get();
  if (music && music->clip) co_await FadeMixer(level, MIN_VOLUME, fadeIn, nullptr);

  // Fetched again because the source may have been destroyed while the routine was suspended.
  music = musicSource.Get();
  if (music) {
    music->Stop();
    music->clip = newClip;
    music->volume = volume;
    music->Play();
  }
  // With no new clip the level is not raised again; the next cross-fade then recovers it from the
  // level at creation.
  if (newClip) co_await FadeMixer(MIN_VOLUME, level, fadeOut, nullptr);
  if (onComplete) onComplete();
}

// Ends with the source stopped, its clip cleared and the mixer left at MIN_VOLUME. Clearing the
// clip matters: otherwise PlayMusic would take the same track for already current and refuse to
// start it.
void AudioManager::FadeOut(float from, float duration) {
  if (_fadeOutHandle.IsRunning()) return;
  _fadeOutHandle = StartRoutine(FadeMixer(from, MIN_VOLUME, duration, [this] {
    if (engine::AudioSource* music = musicSource.Get()) {
      music->Stop();
      music->clip = nullptr;
    }
    _fadeOutHandle = {};
  }));
}

// Raises only the mixer level, and to the level at creation rather than one set since. It does not
// start the source.
void AudioManager::FadeIn(float duration) {
  if (_fadeInHandle.IsRunning()) return;
  _fadeInHandle = StartRoutine(FadeMixer(MIN_VOLUME, _musicLevelAtCreation, duration,
                                         [this] { _fadeInHandle = {}; }));
}

// Interpolates linearly in dB: from 0 to -80 over 4 s, the level after 1 s is 0 + 0.25 * -80 =
// -20. It writes the level every frame, so a SetMusicVolume made meanwhile is soon overwritten.
engine::Routine AudioManager::FadeMixer(float startVolume, float targetVolume, float duration,
                                        std::function<void()> onComplete) {
  float elapsed = 0.0f;
  for (;;) {
    // Tested before the division below, so a zero or negative duration jumps straight to the
    // target. Otherwise this runs one frame after the time is used up, writes the exact target and
    // then reports completion.
    if (!(elapsed < duration)) {
      SetLevel(_musicParameter, targetVolume);
      if (onComplete) onComplete();
      co_return;
    }
    elapsed += engine::Time::deltaTime;
    SetLevel(_musicParameter, startVolume + std::clamp(elapsed / duration, 0.0f, 1.0f) * (targetVolume - startVolume));
    co_await engine::NextFrame{};
  }
}

// ------------------------------------------------------------------ levels

float AudioManager::GetLevel(const std::string& name) const { return _mainMixer ? _mainMixer->GetLevel(name) : 0.0f; }
// Without a mixer, writes are dropped and GetLevel answers 0 dB, yet fades still run their course
// and call back. No range check is made here.
void AudioManager::SetLevel(const std::string& name, float db) {
  if (_mainMixer) _mainMixer->SetLevel(name, db);
}

// Each Enable restores the level at creation, not the one in force before Disable: created at 0,
// set to -10, disabled and enabled again gives 0.
void AudioManager::DisableTotal() { SetLevel(_totalParameter, MIN_VOLUME); }
void AudioManager::EnableTotal() { SetLevel(_totalParameter, _totalLevelAtCreation); }
void AudioManager::DisableSounds() { SetLevel(_soundParameter, MIN_VOLUME); }
void AudioManager::EnableSounds() { SetLevel(_soundParameter, _soundLevelAtCreation); }
void AudioManager::DisableMusic() { SetLevel(_musicParameter, MIN_VOLUME); }
void AudioManager::EnableMusic() { SetLevel(_musicParameter, _musicLevelAtCreation); }
// These setters take dB, not a 0 to 1 fraction: 0 is the default level and -80 is silence.
void AudioManager::SetTotalVolume(float volume) { SetLevel(_totalParameter, volume); }
void AudioManager::SetSoundVolume(float volume) { SetLevel(_soundParameter, volume); }
void AudioManager::SetMusicVolume(float volume) { SetLevel(_musicParameter, volume); }
float AudioManager::GetTotalVolume() const { return GetLevel(_totalParameter); }
float AudioManager::GetSoundVolume() const { return GetLevel(_soundParameter); }
float AudioManager::GetMusicVolume() const { return GetLevel(_musicParameter); }

void AudioManager::ToggleTotalAudio(bool isMuted, float timeToReach) {
  if (_mainMixer) _mainMixer->TransitionTo(isMuted ? _mutedSnapshot : _unmutedSnapshot, timeToReach);
}

// ------------------------------------------------------------------ train

void AudioManager::PlayBurningLoop(engine::AudioSource& fire) {
  if (!Config() || !Config()->MolotovBurningGround().Сlip) return;
  const AudioConfigData& entry = Config()->MolotovBurningGround();
  // These settings come ahead of the already-burning test, so a repeated call refreshes them while
  // the loop plays on.
  fire.outputAudioMixerGroup = "Sound";
  fire.volume = entry.Volume;
  fire.spatialBlend = 1.0f;
  fire.loop = true;
  if (fire.isPlaying() && fire.clip == entry.Сlip) return;  // already burning: no restart
  fire.clip = entry.Сlip;
  fire.Play();
}

void AudioManager::PlayTrainEngineSound(float velocity) {
  if (!Config()) return;
  engine::AudioSource* train = _trainAudioSource.Get();
  // Searches the scene only when the remembered source is gone or inactive. If none is found, the
  // empty result is stored and the next call searches again.
  if (!train || !train->isActiveAndEnabled()) {
    train = nullptr;
    engine::FindObjectsOfType(_sourceSearch);
    for (engine::AudioSource* s : _sourceSearch)
      if (s->gameObject()->name == "Train Audio Source") {
        train = s;
        break;
      }
    _trainAudioSource = train;
  }
  if (!train) return;
  const AudioConfigData& entry = Config()->TrainEngine();
  // Volume scales with velocity without a clamp, while pitch stops at `y` once velocity reaches 1.
  // With Volume 0.8 and pitches (0.8, 1.2), a velocity of 0.5 gives volume 0.4 and pitch 1.0.
  train->volume = entry.Volume * velocity;
  // The chuffing quickens with the speed.
  train->pitch = trainEnginePitch.x + (trainEnginePitch.y - trainEnginePitch.x) * std::clamp(velocity, 0.0f, 1.0f);
  // The threshold only governs starting. A loop already playing is not stopped at rest; the
  // velocity factor above brings its volume to zero.
  if (velocity > 0.01f && !train->isPlaying()) {
    train->clip = entry.Сlip;
    train->Play();
  }
}

// ------------------------------------------------------------------ footsteps

void AudioManager::PlayPlayerWalk(bool isRunning) {
  engine::AudioSource* s = footstepSource.Get();
  // A step still sounding blocks the next, so this can be called every frame without steps piling
  // up.
  if (!s || !Config() || s->isPlaying()) return;
  const std::vector<AudioConfigData>& steps = Config()->Walking();
  if (steps.empty()) return;
  s->pitch = isRunning ? 1.35f : 1.0f;
  // The index is valid only if Range excludes its upper bound: four entries must give 0 to 3.
  const AudioConfigData& step = steps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(steps.size())))];
  s->volume = step.Volume;
  if (step.Сlip) s->PlayOneShot(step.Сlip);
}

void AudioManager::StopPlayerWalk() {
  if (engine::AudioSource* s = footstepSource.Get()) s->Stop();
}

// ------------------------------------------------------------------ effects

#define GAME_AUDIO_EFFECT(Operation, Entry) \
  void AudioManager::Operation() {          \
    if (Config()) PlaySound(Config()->Entry()); \
  }
// Each line defines one method that does nothing without a catalogue, and PlaySound skips an entry
// with no clip. A new effect also needs its declaration in the header and an accessor in
// AudioConfig. PlayMolotovHiss shares its entry with PlayBurningLoop but plays it once, on the
// shared source.
GAME_AUDIO_EFFECT(PlayShovelSwing, ShovelSwing)
GAME_AUDIO_EFFECT(PlayShovelHit, ShovelHit)
GAME_AUDIO_EFFECT(PlayRevolverShot, RevolverShot)
GAME_AUDIO_EFFECT(PlayRevolverReload, RevolverReload)
GAME_AUDIO_EFFECT(PlayShotgunShot, ShotgunShot)
GAME_AUDIO_EFFECT(PlayShotgunReload, ShotgunReload)
GAME_AUDIO_EFFECT(PlayRifleShot, RifleShot)
GAME_AUDIO_EFFECT(PlayRifleReload, RifleReload)
GAME_AUDIO_EFFECT(PlayMolotovSwing, MolotovSwing)
GAME_AUDIO_EFFECT(PlayMolotovBreak, MolotovBreak)
GAME_AUDIO_EFFECT(PlayMolotovHiss, MolotovBurningGround)
GAME_AUDIO_EFFECT(PlayBulletMetalHit, BulletMetalHit)
GAME_AUDIO_EFFECT(PlayTurretShoot, TurretShoot)
GAME_AUDIO_EFFECT(PlayTrainFuelAdded, TrainFuelAdded)
GAME_AUDIO_EFFECT(PlayTrainWelding, WeldingToTheTrain)
GAME_AUDIO_EFFECT(PlayEnemyDeath, ZombieVampireBanditDeath)
GAME_AUDIO_EFFECT(PlayZombieAttack, ZombieAttack)
GAME_AUDIO_EFFECT(PlayVampireAttack, VampireAttack)
GAME_AUDIO_EFFECT(PlayWerewolfDeath, WerewolfDeath)
GAME_AUDIO_EFFECT(PlayWerewolfAttack, WerewolfAttack)
GAME_AUDIO_EFFECT(PlayWolfDeath, WolfDeath)
GAME_AUDIO_EFFECT(PlayWolfAttack, WolfAttack)
GAME_AUDIO_EFFECT(PlayPlayerJump, Jumping)
GAME_AUDIO_EFFECT(PlayPlayerHurt, PlayerHurt)
GAME_AUDIO_EFFECT(PlayPlayerDeath, Death)
GAME_AUDIO_EFFECT(PlayItemPickup, PuttingItemIntoBag)
GAME_AUDIO_EFFECT(PlayItemDrop, TakingItemOutBag)
GAME_AUDIO_EFFECT(PlayTakingItemToInventory, TakingItemToInventory)
GAME_AUDIO_EFFECT(PlayUsedSnakeOil, UsedSnakeOil)
GAME_AUDIO_EFFECT(PlayPin, Pin)
GAME_AUDIO_EFFECT(PlayStartMoveObject, StartMoveObject)
GAME_AUDIO_EFFECT(PlayDropObject, DropObject)
GAME_AUDIO_EFFECT(PlaySellItem, SellItem)
GAME_AUDIO_EFFECT(PlayBuyItem, BuyItem)
GAME_AUDIO_EFFECT(PlayCollectMoney, CollectMoney)
#undef GAME_AUDIO_EFFECT

// ------------------------------------------------------------------ music rules

void AudioManager::PlayStartWind() {
  if (!Config()) return;
  if (!SameClip(CurrentAudioClip(), Config()->StartWind().Сlip)) PlayMusic(&Config()->StartWind());
}

void AudioManager::PlayEnd() {
  if (Config()) PlayMusic(&Config()->End());
}

// Keeps no flag, unlike the bandit chase, and PlayNight does not hold back for this track.
void AudioManager::PlayZombieChase() {
  if (Config()) PlayMusic(&Config()->ZombieChase());
}

void AudioManager::PlayChaseBandits() {
  if (!Config()) return;
  const AudioConfigData& chase = Config()->ChaseBandits();
  // Both conditions are needed. If the flag is set but the clip is not current, the earlier
  // request may have been dropped by a running cross-fade, so a repeated call asks again.
  if (_chaseBanditsPlayed && SameClip(CurrentAudioClip(), chase.Сlip)) return;
  _chaseBanditsPlayed = true;
  PlayMusic(&chase);
}

void AudioManager::StopChaseBandits() {
  if (!Config()) return;
  const AudioConfigData& chase = Config()->ChaseBandits();
  // Either sign of a chase is enough to go on: the flag covers a track requested but not yet
  // swapped in, the clip covers one playing without the flag.
  if (!_chaseBanditsPlayed && !SameClip(CurrentAudioClip(), chase.Сlip)) return;
  _chaseBanditsPlayed = false;
  // At night the chase gives way to the night track, and `true` lets PlayNight replace it; by day
  // the music fades to nothing.
  if (IsNight())
    PlayNight(true);
  else
    FadeOut(GetLevel(_musicParameter), chase.FadeOut);
}

void AudioManager::PlayNight(bool fromChasing) {
  if (!Config()) return;
  // Chase music outranks the night track, so nightfall during a chase changes nothing until
  // StopChaseBandits calls in.
  if (SameClip(CurrentAudioClip(), Config()->ChaseBandits().Сlip) && !fromChasing) return;
  if (!SameClip(CurrentAudioClip(), Config()->Night().Сlip)) PlayMusic(&Config()->Night());
}

void AudioManager::StopNight() {
  if (!Config()) return;
  const AudioConfigData& night = Config()->Night();
  // Fades only if the night track is current, so daybreak does not cut off a chase or another
  // track.
  if (SameClip(CurrentAudioClip(), night.Сlip)) FadeOut(GetLevel(_musicParameter), night.FadeOut);
}

}  // namespace game
