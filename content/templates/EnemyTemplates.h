#pragma once
// The enemy templates, one per enemy kind in EnemyType order (the spawner indexes them by
// that number): "Zombie", "ZombieAngry", "Bandit", "Vampire", "Wolf", "Werewolf", "Zombie2",
// "Zombie3", "Bandit2", "Bandit3", "Wolf2", "Wolf3". Each is a low-poly figure on layer
// Enemy whose front is its local -z: limb bones swung by EnemyPose, a body and a head hit
// collider with their EnemyParts, a kinematic body (navigation mode), the obstacle trigger
// for jumps, a hidden health bar, and its corpse template "<name> Remains" (an EnemyItem
// posed by RagdollBones). The bandits' revolvers use the guns' "Bullet View" and "Bullet Hit".
#include <vector>

#include "content/config/LineContent.h"
#include "game/enemies/DayEnemyData.h"
#include "game/enemies/EnemyConfig.h"

namespace content {

// The templates read `config` (kept by reference: it must outlive every enemy).
void RegisterEnemyTemplates(const game::EnemyConfig& config);
// "Building Guard": each one placed draws its kind from `roster` (enemy template names by
// weight; unknown names are left out with a warning) and is built as that kind. Not
// registered when nothing is left to draw.
void RegisterGuardTemplate(const std::vector<LootEntry>& roster);
// The enemy template names, indexed by EnemyType.
const std::vector<const char*>& EnemyTemplateNames();
const char* EnemyTemplateName(game::DayEnemyProperty::EnemyType type);

}  // namespace content
