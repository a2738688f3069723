#pragma once
// The scenery along the line, each prop one shared mesh with a few random tints
// (RandomMaterialApplier) and a static collider where something should bump into it:
//   small: "Rock", "Bush", "Fence", "Crate Pile", "Sign Post"
//   big:   "Pine Tree", "Oak Tree", "Dead Tree", "Windmill", "Wrecked Wagon"
// and "Props Container", the empty object that holds one segment of them.
#include <vector>

namespace content {

void RegisterPropTemplates();
const std::vector<const char*>& SmallPropTemplateNames();
const std::vector<const char*>& BigPropTemplateNames();

}  // namespace content
