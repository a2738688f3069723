#include "content/audio/SoundLibrary.h"

#include <functional>

#include "content/audio/Loudness.h"
#include "content/audio/Recipes.h"

namespace content {
namespace {

// When this file was compiled: it holds the loudness targets and (through Loudness.h) the
// meter, so it stamps the clip cache beside the recipe files.
const char* const kLibraryStamp = __DATE__ " " __TIME__;

// Loudness targets by kind of sound [LUFS]: guns carry over everything, voices sit under
// them, the interface and footsteps stay in the background. Music is set per track.
constexpr double kGun = -13.0;
constexpr double kImpact = -16.0;       // a shovel on flesh, glass breaking, coal going in
constexpr double kSting = -16.0;        // the player's death
constexpr double kCreature = -17.0;
constexpr double kCreatureHigh = -19.0; // shrill voices (the vampire, a dying wolf) weigh more
constexpr double kHandling = -19.0;     // reloads, swings, tools
constexpr double kPlayer = -20.0;
constexpr double kInterface = -20.0;
constexpr double kEngine = -21.0;     // a loop of separate beats: kept under the ceiling whole
constexpr double kFire = -20.0;
constexpr double kFootstep = -26.0;

struct Recipe {
  const char* name;
  dsp::Buffer (*make)();
  bool loop;
  double lufs;  // loudness target
};

const std::vector<Recipe>& Recipes() {
  namespace r = recipes;
  static const std::vector<Recipe> table = {
      {"shovel_swing", r::ShovelSwing, false, kHandling},
      {"shovel_hit", r::ShovelHit, false, kImpact},
      {"revolver_shot", r::RevolverShot, false, kGun},
      {"revolver_reload", r::RevolverReload, false, kHandling},
      {"shotgun_shot", r::ShotgunShot, false, kGun},
      {"shotgun_reload", r::ShotgunReload, false, kHandling},
      {"rifle_shot", r::RifleShot, false, kGun},
      {"rifle_reload", r::RifleReload, false, kHandling},
      {"molotov_swing", r::MolotovSwing, false, kHandling},
      {"molotov_break", r::MolotovBreak, false, kImpact},
      {"molotov_burning_ground", r::MolotovBurningGround, true, kFire},
      {"bullet_metal_hit", r::BulletMetalHit, false, kImpact},
      {"turret_shoot", r::TurretShoot, false, kGun},
      {"train_fuel_added", r::TrainFuelAdded, false, kImpact},
      {"train_engine", r::TrainEngine, true, kEngine},
      {"welding", r::WeldingToTheTrain, false, kHandling},
      {"enemy_death", r::ZombieVampireBanditDeath, false, kCreature},
      {"zombie_attack", r::ZombieAttack, false, kCreature},
      {"vampire_attack", r::VampireAttack, false, kCreatureHigh},
      {"werewolf_attack", r::WerewolfAttack, false, kCreature},
      {"werewolf_death", r::WerewolfDeath, false, kCreature},
      {"wolf_attack", r::WolfAttack, false, kCreature},
      {"wolf_death", r::WolfDeath, false, kCreatureHigh},
      {"step_gravel_1", [] { return r::Footstep(0); }, false, kFootstep},
      {"step_gravel_2", [] { return r::Footstep(1); }, false, kFootstep},
      {"step_gravel_3", [] { return r::Footstep(2); }, false, kFootstep},
      {"step_gravel_4", [] { return r::Footstep(3); }, false, kFootstep},
      {"jump", r::Jumping, false, kPlayer},
      {"player_hurt", r::PlayerHurt, false, kPlayer},
      {"player_death", r::Death, false, kSting},
      {"bag_put", r::PuttingItemIntoBag, false, kInterface},
      {"bag_take", r::TakingItemOutBag, false, kInterface},
      {"inventory_put", r::TakingItemToInventory, false, kInterface},
      {"snake_oil", r::UsedSnakeOil, false, kHandling},
      {"pin", r::Pin, false, kHandling},
      {"sell", r::SellItem, false, kInterface},
      {"buy", r::BuyItem, false, kInterface},
      {"coins", r::CollectMoney, false, kInterface},
      {"grab", r::StartMoveObject, false, kInterface},
      {"drop", r::DropObject, false, kHandling},
      {"music_wind", r::StartWind, true, -22.0},
      {"music_end", r::End, true, -19.0},
      {"music_zombie_chase", r::ZombieChase, true, -16.0},
      {"music_bandit_chase", r::ChaseBandits, true, -16.0},
      {"music_night", r::Night, true, -20.0},
  };
  return table;
}

// Exact, case-sensitive match; the first row wins. A second row with the same name would be listed
// by Names() but never reached here.
const Recipe* Find(std::string_view name) {
  for (const Recipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& SoundLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Recipe& r : Recipes()) n.emplace_back(r.name);
    return n;
  }();
  return names;
}

bool SoundLibrary::Has(std::string_view name) { return Find(name) != nullptr; }
bool SoundLibrary::IsLoop(std::string_view name) {
  const Recipe* r = Find(name);
  // An unknown name also gives false, the same answer as a one-shot; Has() tells the two apart.
  return r && r->loop;
}

double SoundLibrary::TargetLufs(std::string_view name) {
  const Recipe* r = Find(name);
  return r ? r->lufs : dsp::kSilentLufs;
}

std::string SoundLibrary::Stamp() {
  return std::string(recipes::kEffectsStamp) + "|" + recipes::kMusicStamp + "|" + kLibraryStamp;
}

engine::AudioClipPtr SoundLibrary::Synthesize(std::string_view name) {
  const Recipe* r = Find(name);
  if (!r) return nullptr;
  dsp::Buffer b = r->make();
  dsp::NormalizeLoudness(b, dsp::kRate, r->lufs, r->loop);
  return std::make_shared<engine::AudioClip>(r->name, dsp::kRate, 1, std::move(b));
}

}  // namespace content
