#pragma once
// The weapons' templates, each a physical item on layer Item (body, box collider, outline)
// whose low-poly model sits on a child "Model" that the first-person view model moves:
//   "Revolver", "Shotgun", "Riffle"   guns (the rifle) with a muzzle point, muzzle flash and animator
//   "Shovel", "Pickaxe", "Axe"        melee weapons with their animator
//   "Molotov", "Barbed Wire"          thrown fire and a slowing obstacle; "Fire Area" is the fire
//   "Auto Turret"                     a placeable automatic gun (a grab item)
// and the shots' visuals: "Bullet View" (the tracer) and "Bullet Hit" (sparks and dust
// where a shot struck, gone after 2 s).
#include <vector>

namespace content {

struct Configs;

void RegisterWeaponTemplates(const Configs& configs);
// The weapon item templates above, in the order their slot pictures are drawn.
const std::vector<const char*>& WeaponTemplateNames();

}  // namespace content
