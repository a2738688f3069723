#pragma once
// The recipes behind SoundLibrary: one function per sound, each returning mono samples at
// dsp::kRate. Effects live in Effects.cpp, music loops in Music.cpp.
#include "content/audio/Dsp.h"

namespace content::recipes {
using dsp::Buffer;

// When each recipe file was compiled: the clip cache is kept per pair of stamps, so a
// changed recipe never plays a stale cached clip.
extern const char* const kEffectsStamp;
extern const char* const kMusicStamp;

Buffer ShovelSwing();
Buffer ShovelHit();
Buffer RevolverShot();
Buffer RevolverReload();
Buffer ShotgunShot();
Buffer ShotgunReload();
Buffer RifleShot();
Buffer RifleReload();
Buffer MolotovSwing();
Buffer MolotovBreak();
Buffer MolotovBurningGround();
Buffer BulletMetalHit();
Buffer TurretShoot();
Buffer TrainFuelAdded();
Buffer TrainEngine();
Buffer WeldingToTheTrain();
Buffer ZombieVampireBanditDeath();
Buffer ZombieAttack();
Buffer VampireAttack();
Buffer WerewolfAttack();
Buffer WerewolfDeath();
Buffer WolfAttack();
Buffer WolfDeath();
Buffer Footstep(int variant);  // 0..3, boots on gravel
Buffer Jumping();
Buffer PlayerHurt();
Buffer Death();
Buffer PuttingItemIntoBag();
Buffer TakingItemOutBag();
Buffer TakingItemToInventory();
Buffer UsedSnakeOil();
Buffer Pin();
Buffer SellItem();
Buffer BuyItem();
Buffer CollectMoney();
Buffer StartMoveObject();
Buffer DropObject();

Buffer StartWind();
Buffer End();
Buffer ZombieChase();
Buffer ChaseBandits();
Buffer Night();

}  // namespace content::recipes
