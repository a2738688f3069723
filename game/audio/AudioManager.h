#pragma once
// The game's single audio service. Plays one-shot effects on the sound source, footsteps on
// the footstep source and music on the music source; switches music with a two-stage
// cross-fade on the mixer's "Music" level; fades music out; exposes the mixer's "Total",
// "Sound" and "Music" levels (dB, -80 is silence). Other code calls the named operations
// of the catalogue (AudioManager::Instance->PlayShovelSwing() …) and never touches sources
// or the mixer itself.
//
// Hooks: Awake (the first manager stays and survives scene loads, a later copy removes
// itself; reads the levels at creation), Update (fades the start music out once the player
// has come far enough), OnDestroy. Reads the AudioConfig catalogue and the authored
// sources, mixer and snapshots set by content before Awake. State dump key "audio".
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioConfig.h"

namespace game {

class AudioManager : public engine::Behaviour {
 public:
  using AudioConfigData = AudioConfig::AudioConfigData;

  static constexpr float MIN_VOLUME = -80.0f;  // [dB] silence
  static constexpr float MAX_VOLUME = 20.0f;   // [dB]
  static constexpr float DEFAULT_VOLUME = 0.0f;

 private:
  static inline AudioManager* _instance = nullptr;

 public:
  // The live manager, or nullptr; read-only from outside.
  static inline AudioManager* const& Instance = _instance;

  // --- authored (set by content before Awake) ---
  engine::Ref<engine::AudioSource> soundSource;     // one-shot effects, routed to "Sound"
  engine::Ref<engine::AudioSource> musicSource;     // music, looping, routed to "Music"
  engine::Ref<engine::AudioSource> footstepSource;  // footsteps, routed to "Sound"
  std::shared_ptr<engine::AudioMixer> _mainMixer;
  engine::Ref<AudioConfig> _audioConfig;
  const engine::AudioMixerSnapshot* _mutedSnapshot = nullptr;
  const engine::AudioMixerSnapshot* _unmutedSnapshot = nullptr;
  // Pitch of the train's engine loop at rest (x) and at full speed (y); (1, 1) keeps it.
  engine::Vector2 trainEnginePitch{1.0f, 1.0f};

  const std::string _totalParameter = "Total";
  const std::string _soundParameter = "Sound";
  const std::string _musicParameter = "Music";

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The clip set on the music source (none after a fade-out).
  engine::AudioClipPtr CurrentAudioClip() const;

  // --- machinery ---
  void PlaySound(const AudioConfigData& data);
  void PlayMusic(const AudioConfigData* data);
  void CrossFade(engine::AudioClipPtr newClip, float volume, float fadeOut, float fadeIn);
  void FadeOut(float from, float duration);
  void FadeIn(float duration);
  engine::Routine FadeMixer(float startVolume, float targetVolume, float duration,
                            std::function<void()> onComplete);
  engine::Routine CrossFadeRoutine(engine::AudioClipPtr newClip, float volume, float fadeOut,
                                   float fadeIn, std::function<void()> onComplete);

  // --- level control (dB) ---
  void DisableTotal();
  void EnableTotal();
  void DisableSounds();
  void EnableSounds();
  void DisableMusic();
  void EnableMusic();
  void SetTotalVolume(float volume);
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  float GetTotalVolume() const;
  float GetSoundVolume() const;
  float GetMusicVolume() const;
  void ToggleTotalAudio(bool isMuted, float timeToReach);

  // --- the catalogue ---
  void PlayShovelSwing();
  void PlayShovelHit();
  void PlayRevolverShot();
  void PlayRevolverReload();
  void PlayShotgunShot();
  void PlayShotgunReload();
  void PlayRifleShot();
  void PlayRifleReload();
  void PlayMolotovSwing();
  void PlayMolotovBreak();
  void PlayMolotovHiss();
  // A fire (a molotov's burning ground, a building alight) burns on its own source: the
  // burning loop (the MolotovBurningGround entry) plays there, looped, heard from where the
  // fire is, for as long as it burns; stopping the source or destroying the fire ends it.
  void PlayBurningLoop(engine::AudioSource& fire);
  void PlayBulletMetalHit();
  void PlayTurretShoot();
  void PlayTrainFuelAdded();
  void PlayTrainEngineSound(float velocity);
  void PlayTrainWelding();
  void PlayEnemyDeath();
  void PlayZombieAttack();
  void PlayVampireAttack();
  void PlayWerewolfDeath();
  void PlayWerewolfAttack();
  void PlayWolfDeath();
  void PlayWolfAttack();
  void PlayPlayerWalk(bool isRunning);
  void StopPlayerWalk();
  void PlayPlayerJump();
  void PlayPlayerDeath();
  void PlayPlayerHurt();  // the player was hit
  void PlayItemPickup();
  void PlayItemDrop();
  void PlayTakingItemToInventory();
  void PlayUsedSnakeOil();
  void PlayPin();
  void PlayStartMoveObject();
  void PlayDropObject();
  void PlaySellItem();
  void PlayBuyItem();
  void PlayCollectMoney();
  void PlayStartWind();
  void PlayEnd();
  void PlayZombieChase();
  void PlayChaseBandits();
  void StopChaseBandits();
  void PlayNight(bool fromChasing);
  void StopNight();

  // --- state, for the dump and tests ---
  bool chaseBanditsPlayed() const { return _chaseBanditsPlayed; }
  bool startMusicDisabled() const { return _startMusicDisabled; }
  bool crossFading() const { return _crossFadeHandle.IsRunning(); }
  bool fadingOut() const { return _fadeOutHandle.IsRunning(); }
  bool fadingIn() const { return _fadeInHandle.IsRunning(); }
  float musicLevelAtCreation() const { return _musicLevelAtCreation; }
  float soundLevelAtCreation() const { return _soundLevelAtCreation; }
  float totalLevelAtCreation() const { return _totalLevelAtCreation; }

 private:
  float GetLevel(const std::string& name) const;
  void SetLevel(const std::string& name, float db);
  const AudioConfig* Config() const { return _audioConfig.Get(); }

  float _musicLevelAtCreation = 0.0f;
  float _soundLevelAtCreation = 0.0f;
  float _totalLevelAtCreation = 0.0f;
  bool _startMusicDisabled = false;
  bool _chaseBanditsPlayed = false;
  engine::RoutineHandle _fadeOutHandle;
  engine::RoutineHandle _crossFadeHandle;
  engine::RoutineHandle _fadeInHandle;
  // The train's "Train Audio Source", found once and kept while it lives and stays active:
  // the engine sound is driven every physics step, which is no place for a scene search.
  engine::Ref<engine::AudioSource> _trainAudioSource;
  std::vector<engine::AudioSource*> _sourceSearch;  // kept: a search then allocates nothing
};

}  // namespace game
