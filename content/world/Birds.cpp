/*
 * Start gives each flock a place and its bird objects, then runs Update once so the birds are
 * posed at once. Update advances one clock shared by the flocks, moves a flock that has fallen
 * behind, and works out each pose afresh from that clock. Place draws a flock's numbers from the
 * line's seed and a running count.
 */
#include "content/world/Birds.h"

#include <cmath>

#include "content/templates/Shapes.h"
#include "content/world/Regions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/player/Player.h"

namespace content {
namespace {
// Maps the low 24 bits to 0 to 1, both ends included.
float Unit(uint32_t h) { return float(h & 0xffffff) / float(0xffffff); }

// Two dark wings in a shallow V, spanning about a metre.
MeshPtr BirdMesh() {
  // Built on first use, then shared by the birds.
  static const MeshPtr m = [] {
    const Color c = Rgb(40, 36, 34);
    auto out = MeshBuilder::Merge({At(MeshBuilder::Box({0.5f, 0.04f, 0.16f}, c), {-0.23f, 0.06f, 0}, {0, 0, -14}),
                                   At(MeshBuilder::Box({0.5f, 0.04f, 0.16f}, c), {0.23f, 0.06f, 0}, {0, 0, 14}),
                                   At(MeshBuilder::Box({0.1f, 0.08f, 0.34f}, c), {0, 0, 0.04f})});
    out->name = "Bird";
    return out;
  }();
  return m;
}

float PlayerZ() { return game::Player::instance ? game::Player::instance->position().z : 0.0f; }
}  // namespace

void Birds::Place(Flock& f, float playerZ, bool first) {
  // The count rises with each placement, so a flock placed again gets new numbers. The spread
  // below subtracts one to undo this: the first three flocks start 60, 170 and 280 ahead.
  const uint32_t h = Hash(LineSeed() ^ 0xb1dd5u, _placed++);
  const float side = (h & 1) ? 1.0f : -1.0f;
  // The first flocks start spread along the view; later ones out beyond the fade.
  const float z = first ? playerZ + 60.0f + 110.0f * float(_placed - 1) : playerZ + ahead + 50.0f * Unit(Hash(h, 1));
  f.centre = {side * (40.0f + 110.0f * Unit(Hash(h, 2))), 28.0f + 30.0f * Unit(Hash(h, 3)), z};
  f.radius = 12.0f + 14.0f * Unit(Hash(h, 4));
  // Radians per second, 0.25 to 0.55; the sign sets the direction.
  f.turn = (0.25f + 0.3f * Unit(Hash(h, 5))) * ((h & 2) ? 1.0f : -1.0f);
  f.phase = 6.2831853f * Unit(Hash(h, 6));
}

void Birds::Start() {
  const float z = PlayerZ();
  _flocks.resize(size_t(flocks));
  for (Flock& f : _flocks) {
    Place(f, z, true);
    for (int i = 0; i < birdsPerFlock; ++i) {
      engine::GameObject* b = Visual(transform(), "Bird", BirdMesh());
      f.birds.emplace_back(b);
    }
  }
  Update();
}

void Birds::Update() {
  _time += engine::Time::deltaTime;
  const float z = PlayerZ();
  for (Flock& f : _flocks) {
    // Replaces only the flock's numbers; its bird objects are kept and posed at the new spot
    // below.
    if (f.centre.z < z - behind) Place(f, z, false);
    for (size_t i = 0; i < f.birds.size(); ++i) {
      engine::GameObject* b = f.birds[i].Get();
      if (!b) continue;
      const float k = float(i);
      // Each bird on its own loop about the flock's spot, a little above or below it.
      const float a = f.phase + f.turn * _time + k * 0.55f;
      // With six birds the loops run from 0.7 to 1.1 of the radius.
      const float r = f.radius * (0.7f + 0.08f * k);
      const engine::Vector3 at = f.centre + engine::Vector3(std::cos(a) * r, 2.0f * std::sin(a * 1.7f + k), std::sin(a) * r);
      b->transform()->SetPosition(at);
      // Facing along its loop, wings beating.
      const float heading = std::atan2(-std::sin(a), std::cos(a)) * 57.29578f + (f.turn < 0 ? 180.0f : 0.0f);
      // For a growing angle the motion in x and z is (-sin a, cos a), so at a = 0 the bird faces
      // +z; a negative turn needs the half turn.
      b->transform()->SetEulerAngles({0, heading, 0});
      // Stays within 0.2 to 1, so the height scale runs from 0.5 to 1.3 and never flips the wings.
      const float flap = 0.6f + 0.4f * std::sin(_time * 9.0f + k * 1.3f);
      b->transform()->SetLocalScale({1.0f, 0.3f + flap, 1.0f});
    }
  }
}

}  // namespace content
