#pragma once
// The sound catalogue: one authored entry per named sound or piece of music, which the
// AudioManager plays by name. A configuration behaviour with no hooks; its entries are
// filled by content (content/audio/AudioContent.cpp from content/config/audio.json) before
// the manager wakes. Every entry is authored; none has a default clip.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

class AudioConfig : public engine::Behaviour {
 public:
  struct AudioConfigData {
    engine::AudioClipPtr Сlip;  // the sound; the name begins with the Cyrillic Es (U+0421)
    float Volume = 1.0f;        // [0..1] volume given to the source that plays it
    float FadeOut = 1.0f;       // [s] music: fade-in when this replaces other music; fade-out when it stops
    float FadeIn = 1.0f;        // [s] music: fade-out of the outgoing music when this replaces it
  };

  const AudioConfigData& ShovelSwing() const { return _shovelSwing; }
  const AudioConfigData& ShovelHit() const { return _shovelHit; }
  const AudioConfigData& RevolverShot() const { return _revolverShot; }
  const AudioConfigData& RevolverReload() const { return _revolverReload; }
  const AudioConfigData& ShotgunShot() const { return _shotgunShot; }
  const AudioConfigData& ShotgunReload() const { return _shotgunReload; }
  const AudioConfigData& RifleShot() const { return _rifleShot; }
  const AudioConfigData& RifleReload() const { return _rifleReload; }
  const AudioConfigData& MolotovSwing() const { return _molotovSwing; }
  const AudioConfigData& MolotovBreak() const { return _molotovBreak; }
  const AudioConfigData& MolotovBurningGround() const { return _molotovBurningGround; }
  const AudioConfigData& BulletMetalHit() const { return _bulletMetalHit; }
  const AudioConfigData& TurretShoot() const { return _turretShoot; }
  const AudioConfigData& TrainFuelAdded() const { return _trainFuelAdded; }
  const AudioConfigData& TrainEngine() const { return _trainEngine; }
  const AudioConfigData& WeldingToTheTrain() const { return _weldingToTheTrain; }
  const AudioConfigData& ZombieVampireBanditDeath() const { return _zombieVampireBanditDeath; }
  const AudioConfigData& ZombieAttack() const { return _zombieAttack; }
  const AudioConfigData& VampireAttack() const { return _vampireAttack; }
  const AudioConfigData& WerewolfAttack() const { return _werewolfAttack; }
  const AudioConfigData& WerewolfDeath() const { return _werewolfDeath; }
  const AudioConfigData& WolfAttack() const { return _wolfAttack; }
  const AudioConfigData& WolfDeath() const { return _wolfDeath; }
  const std::vector<AudioConfigData>& Walking() const { return _walking; }
  const AudioConfigData& Jumping() const { return _jumping; }
  const AudioConfigData& Death() const { return _death; }
  const AudioConfigData& PlayerHurt() const { return _playerHurt; }
  const AudioConfigData& PuttingItemIntoBag() const { return _puttingItemIntoBag; }
  const AudioConfigData& TakingItemOutBag() const { return _takingItemOutBag; }
  const AudioConfigData& TakingItemToInventory() const { return _takingItemToInventory; }
  const AudioConfigData& UsedSnakeOil() const { return _usedSnakeOil; }
  const AudioConfigData& Pin() const { return _pin; }
  const AudioConfigData& SellItem() const { return _sellItem; }
  const AudioConfigData& BuyItem() const { return _buyItem; }
  const AudioConfigData& CollectMoney() const { return _collectMoney; }
  const AudioConfigData& StartMoveObject() const { return _startMoveObject; }
  const AudioConfigData& DropObject() const { return _dropObject; }
  const AudioConfigData& StartWind() const { return _startWind; }
  const AudioConfigData& End() const { return _end; }
  const AudioConfigData& ZombieChase() const { return _zombieChase; }
  const AudioConfigData& ChaseBandits() const { return _chaseBandits; }
  const AudioConfigData& Night() const { return _night; }

  // --- authoring ---
  // The names of the single entries in declaration order (Walking, the array, is apart).
  static const std::vector<std::string>& EntryNames();
  // The entry of that name for authoring, or nullptr for an unknown name.
  AudioConfigData* Entry(std::string_view name);
  std::vector<AudioConfigData>& WalkingEntries() { return _walking; }

 private:
  struct Row { const char* name; AudioConfigData AudioConfig::*field; };
  static const std::vector<Row>& Rows();

  AudioConfigData _shovelSwing, _shovelHit, _revolverShot, _revolverReload, _shotgunShot,
      _shotgunReload, _rifleShot, _rifleReload, _molotovSwing, _molotovBreak,
      _molotovBurningGround, _bulletMetalHit, _turretShoot, _trainFuelAdded, _trainEngine,
      _weldingToTheTrain, _zombieVampireBanditDeath, _zombieAttack, _vampireAttack,
      _werewolfAttack, _werewolfDeath, _wolfAttack, _wolfDeath, _playerHurt;
  std::vector<AudioConfigData> _walking;
  AudioConfigData _jumping, _death, _puttingItemIntoBag, _takingItemOutBag,
      _takingItemToInventory, _usedSnakeOil, _pin, _sellItem, _buyItem, _collectMoney,
      _startMoveObject, _dropObject, _startWind, _end, _zombieChase, _chaseBandits, _night;
};

}  // namespace game
