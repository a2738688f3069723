#pragma once
// The buildings along the line and the event buildings at fixed distances. Each is one
// merged mesh (shared by every copy, so copies draw together), one static triangle-mesh
// collider on layer Ground (floors, stairs and roofs to stand on), a Building with its item
// and enemy points and a fire (flames, smoke and a point light) that its roll may light.
// Doorways are open and a player walks in; stairs or ladders lead onto the flat roofs.
//   along the line: "Farmhouse", "Barn", "Church", "General Store", "Bank", "Saloon",
//                   "Water Tower", "Ruined Shack"
//   event buildings: "Fort", "Mine", "Bridge Camp"
// Every building's front faces its local +z; a turn of -90 degrees faces it towards the
// track from the positive-x side (the generator mirrors the turn on the other side).
#include <vector>

#include "engine/core/Math.h"

namespace content {

void RegisterBuildingTemplates();
const std::vector<const char*>& BuildingTemplateNames();
const std::vector<const char*>& EventBuildingTemplateNames();

}  // namespace content
