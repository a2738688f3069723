#pragma once
// Marks the static colliders of its object and of its children as the ground the
// navigation mesh is built on: flat enough surfaces become walkable, the rest (walls,
// steep banks, crates) become the edges the mesh keeps clear of. Put it on ground
// segments, buildings and props; leave it off anything that moves (the train's floor is
// not ground: the mesh runs under the train).
//
// Hooks: OnEnable hands the shapes to the navigation module, which rebuilds the tiles they
// touch; OnDisable takes them away again. Triggers and colliders on a rigid body are left
// out. The shapes are read when it is enabled; the module notices when its object is moved
// and reads them again. Changing the colliders themselves needs Refresh().
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class NavMeshSource : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Reads the colliders again (after adding, removing or resizing one).
  void Refresh();

 private:
  friend class NavMeshModule;
  uint32_t _id = 0;  // the module's number for it; 0 while not registered
};

}  // namespace engine
