#pragma once
#include "content/world/Ground.h"  // kGroundLength

// The world's segment templates: "Ground", "Rails", "Save Zone", "End Zone" and
// "World Bounds". Their meshes are built once and shared by every copy.
namespace content {

inline constexpr float kRailsLength = 88.85598f;  // one rails segment along z
inline constexpr int kRailPiecesPerSegment = 8;   // the rails segment's direct children
inline constexpr float kRailTop = 0.62f;          // height of the rail heads above the ground
inline constexpr float kRailX = 0.7175f;          // the rails' centre lines either side of x = 0

void RegisterWorldTemplates();

}  // namespace content
