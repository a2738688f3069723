/*
 * Maps sound names to the functions that render them, through one static table that every lookup
 * shares. A name goes through a linear search to its row, and the row supplies the loop flag or
 * the function that builds the samples. Nothing rendered is kept here, so each Synthesize call
 * runs its recipe again.
 */
#include "content/audio/SoundLibrary.h"

#include <functional>

#include "content/audio/Recipes.h"

namespace content {
namespace {

struct Recipe {
  const char* name;
  // A plain function pointer, so a recipe that needs an argument is wrapped in a captureless
  // lambda, as the four Footstep variants are.
  dsp::Buffer (*make)();
  bool loop;
};

const std::vector<Recipe>& Recipes() {
  namespace r = recipes;
  // Built on the first call and never changed afterwards, which keeps the row pointers handed out
  // by Find valid for later callers.
  static const std::vector<Recipe> table = {
      {"shovel_swing", r::ShovelSwing, false},
      {"shovel_hit", r::ShovelHit, false},
      {"revolver_shot", r::RevolverShot, false},
      {"revolver_reload", r::RevolverReload, false},
      {"shotgun_shot", r::ShotgunShot, false},
      {"shotgun_reload", r::ShotgunReload, false},
      {"rifle_shot", r::RifleShot, false},
      {"rifle_reload", r::RifleReload, false},
      {"molotov_swing", r::MolotovSwing, false},
      {"molotov_break", r::MolotovBreak, false},
      {"molotov_burning_ground", r::MolotovBurningGround, false},
      {"bullet_metal_hit", r::BulletMetalHit, false},
      {"turret_shoot", r::TurretShoot, false},
      {"train_fuel_added", r::TrainFuelAdded, false},
      {"train_engine", r::TrainEngine, true},
      {"welding", r::WeldingToTheTrain, false},
      {"enemy_death", r::ZombieVampireBanditDeath, false},
      {"zombie_attack", r::ZombieAttack, false},
      {"vampire_attack", r::VampireAttack, false},
      {"werewolf_attack", r::WerewolfAttack, false},
      {"werewolf_death", r::WerewolfDeath, false},
      {"wolf_attack", r::WolfAttack, false},
      {"wolf_death", r::WolfDeath, false},
      {"step_gravel_1", [] { return r::Footstep(0); }, false},
      {"step_gravel_2", [] { return r::Footstep(1); }, false},
      {"step_gravel_3", [] { return r::Footstep(2); }, false},
      {"step_gravel_4", [] { return r::Footstep(3); }, false},
      {"jump", r::Jumping, false},
      {"player_death", r::Death, false},
      {"bag_put", r::PuttingItemIntoBag, false},
      {"bag_take", r::TakingItemOutBag, false},
      {"inventory_put", r::TakingItemToInventory, false},
      {"snake_oil", r::UsedSnakeOil, false},
      {"pin", r::Pin, false},
      {"sell", r::SellItem, false},
      {"buy", r::BuyItem, false},
      {"coins", r::CollectMoney, false},
      {"grab", r::StartMoveObject, false},
      {"drop", r::DropObject, false},
      {"music_wind", r::StartWind, true},
      {"music_end", r::End, true},
      {"music_zombie_chase", r::ZombieChase, true},
      {"music_bandit_chase", r::ChaseBandits, true},
      {"music_night", r::Night, true},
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

engine::AudioClipPtr SoundLibrary::Synthesize(std::string_view name) {
  const Recipe* r = Find(name);
  if (!r) return nullptr;
  // The clip is named from the table's literal, so it doesn't depend on the caller's string_view
  // staying alive.
  return std::make_shared<engine::AudioClip>(r->name, dsp::kRate, 1, r->make());
}

}  // namespace content
