#pragma once
// Pictures of objects for the interface (item icons): a few meshes with their materials,
// framed to fill a square from a three-quarter view above and to the front-left, lit by a
// key light and a soft ambient, with no fog and a transparent ground.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderModule;

struct IconPart {
  MeshPtr mesh;
  MaterialPtr material;
  Matrix4 model{1.0f};  // relative to the object's root
};

// Draws `parts` into `size` x `size` RGBA8 pixels, bottom row first: rendered at twice the
// size and averaged down (smooth edges), its colours straight (not premultiplied), with a
// thin dark rim around the silhouette so it reads on light and dark backgrounds alike.
// Needs the render module's GPU; false without one or when nothing is visible.
bool RenderIcon(RenderModule& render, const std::vector<IconPart>& parts, int size, std::vector<uint8_t>& rgba);

}  // namespace engine
