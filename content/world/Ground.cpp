#include "content/world/Ground.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "content/templates/Shapes.h"
#include "content/world/Clearance.h"

namespace content {
using engine::Color;
using engine::Matrix4;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kHalf = kGroundLength * 0.5f;

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
float Unit(uint32_t h) { return float(h & 0xffffff) / float(0xffffff); }

// The shape of one variant of one region: where its hills lie, whether its line runs in a
// cutting, whether fences follow it.
struct VariantShape {
  float phase[3];
  float fx, fz;
  float hills;
  float cutDepth;  // 0: no cutting
  int fenceSides;  // bit 0 left, bit 1 right
};

VariantShape ShapeOf(int region, int variant) {
  const Region& r = Regions()[size_t(region)];
  // The variants of a region are authored by hand-picked seeds, not by the run's seed:
  // the run's seed chooses among them.
  const uint32_t s = Hash(0x9a0d5u + uint32_t(region) * 977u, variant);
  VariantShape v{};
  for (int i = 0; i < 3; ++i) v.phase[i] = 6.2831853f * Unit(Hash(s, i));
  v.fx = 0.016f + 0.012f * Unit(Hash(s, 3));
  v.fz = 0.008f + 0.010f * Unit(Hash(s, 4));
  v.hills = r.hills * (0.7f + 0.6f * Unit(Hash(s, 5)));
  // Spread the region's share of cuttings evenly over its variants.
  v.cutDepth = float(variant) < r.cuttings * kGroundVariants ? 5.5f + 3.0f * Unit(Hash(s, 6)) : 0.0f;
  if (v.cutDepth == 0.0f && Unit(Hash(s, 7)) < r.fences) v.fenceSides = 1 + int(Hash(s, 8) % 3);
  return v;
}

// 0 at the rear edge of the segment, 1 at its front edge: how far a blend has got.
float Along(float z) { return Smooth(-kHalf, kHalf, z); }

float HeightOf(const VariantShape& a, const VariantShape& b, float t, float x, float z) {
  const float ax = std::abs(x);
  const float away = Smooth(9.0f, 45.0f, ax);
  const float window = std::pow(std::sin(kPi * (z + kHalf) / kGroundLength), 2.0f);  // 0 at both ends
  auto hills = [&](const VariantShape& v) {
    const float h = std::sin(x * v.fx + v.phase[0]) * std::sin(z * v.fz + v.phase[1]) +
                    0.4f * std::sin(x * v.fx * 3.0f + z * v.fz * 3.3f + v.phase[2]);
    return v.hills * (h + 0.5f);
  };
  float h = ValleyProfile(x) + away * window * ((1.0f - t) * hills(a) + t * hills(b));
  // A cutting: steep banks close beside the line, full depth over the middle of the segment.
  const float cut = (1.0f - t) * a.cutDepth + t * b.cutDepth;
  if (cut > 0.0f) {
    const float along = Smooth(0.0f, 130.0f, z + kHalf) * Smooth(0.0f, 130.0f, kHalf - z);
    h += cut * along * Smooth(6.5f, 15.0f, ax);
  }
  return h;
}

struct Palette {
  Color verge, lush, dry, slope, cropA, cropB;
  float fields;
};
Palette Mix(const Region& a, const Region& b, float t) {
  auto m = [t](const Color& x, const Color& y) { return glm::mix(x, y, t); };
  return {m(a.verge, b.verge), m(a.lush, b.lush), m(a.dry, b.dry), m(a.slope, b.slope),
          m(a.cropA, b.cropA), m(a.cropB, b.cropB), (1.0f - t) * a.fields + t * b.fields};
}

Color GroundColour(const Palette& p, uint32_t fieldSeed, float x, float z, float h, float cut) {
  const float ax = std::abs(x);
  if (ax < 3.2f) return Rgb(128, 116, 98);  // the track bed
  const float n = 0.5f + 0.5f * std::sin(x * 0.11f + z * 0.07f + float(fieldSeed % 7)) * std::sin(z * 0.05f - x * 0.03f);
  Color c = p.lush + (p.dry - p.lush) * n;
  // Farms: patches of crops and ploughland on the gentle ground beyond the fences.
  if (p.fields > 0.0f && ax > FenceX() + 6.0f && ax < 230.0f) {
    const uint32_t cell = Hash(fieldSeed, int64_t(std::floor(x / 46.0f)), int64_t(std::floor((z + kHalf) / 62.5f)));
    if (Unit(cell) < p.fields) c = (cell & 0x1000000) ? p.cropA : p.cropB;
    c = c * (0.92f + 0.16f * Unit(Hash(cell, 1)));
  }
  // Slopes (hills and the banks of a cutting) turn to the slope colour as they rise.
  const float rise = std::clamp((h - ValleyProfile(x)) / 12.0f, 0.0f, 1.0f);
  c = c + (p.slope - c) * std::max(rise, cut > 0.0f ? Smooth(6.5f, 12.0f, ax) * 0.8f : 0.0f);
  if (ax < 6.0f) c = c + (p.verge - c) * (1.0f - (ax - 3.2f) / 2.8f);  // worn verge
  c.a = 1.0f;
  return c;
}

// --- trees and rocks ---------------------------------------------------------------------
void AddTree(std::vector<MeshBuilder::Part>& parts, TreeKind kind, const Vector3& at, float s, float yaw) {
  using K = TreeKind;
  static const MeshPtr trunk = MeshBuilder::Cylinder(0.35f, 3.0f, 6, Rgb(92, 66, 44));
  static const MeshPtr pineLow = MeshBuilder::Cone(2.5f, 5.0f, 7, Rgb(42, 86, 54));
  static const MeshPtr pineHigh = MeshBuilder::Cone(1.8f, 4.2f, 7, Rgb(50, 98, 60));
  static const MeshPtr crown = MeshBuilder::Sphere(2.6f, 7, 5, Rgb(80, 126, 56));
  static const MeshPtr birchTrunk = MeshBuilder::Cylinder(0.2f, 5.0f, 6, Rgb(226, 222, 210));
  static const MeshPtr birchCrown = MeshBuilder::Sphere(1.6f, 6, 5, Rgb(132, 170, 72));
  static const MeshPtr bush = MeshBuilder::Sphere(1.3f, 6, 4, Rgb(76, 110, 54));
  static const MeshPtr deadTrunk = MeshBuilder::Cylinder(0.22f, 4.5f, 5, Rgb(112, 96, 80));
  static const MeshPtr branch = MeshBuilder::Cylinder(0.1f, 2.0f, 4, Rgb(112, 96, 80));
  static const MeshPtr boulder = MeshBuilder::Sphere(1.6f, 6, 4, Rgb(152, 102, 76));
  static const MeshPtr cactus = MeshBuilder::Cylinder(0.3f, 3.2f, 6, Rgb(82, 126, 70));
  static const MeshPtr arm = MeshBuilder::Cylinder(0.2f, 1.2f, 6, Rgb(82, 126, 70));
  auto put = [&](const MeshPtr& m, const Vector3& p, const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
    parts.push_back({m, MeshBuilder::Place(at + p * s, euler + Vector3(0, yaw, 0), scale * s)});
  };
  switch (kind) {
    case K::Pine:
      put(trunk, {0, 1.5f, 0});
      put(pineLow, {0, 4.8f, 0});
      put(pineHigh, {0, 7.6f, 0});
      break;
    case K::Broadleaf:
      put(trunk, {0, 1.5f, 0});
      put(crown, {0, 4.6f, 0}, Vector3(0), {1.0f, 0.85f, 1.0f});
      break;
    case K::Birch:
      put(birchTrunk, {0, 2.5f, 0});
      put(birchCrown, {0, 5.2f, 0}, Vector3(0), {1.0f, 1.4f, 1.0f});
      break;
    case K::Bush:
      put(bush, {0, 0.6f, 0}, Vector3(0), {1.3f, 0.8f, 1.0f});
      break;
    case K::Dead:
      put(deadTrunk, {0, 2.25f, 0});
      put(branch, {0.5f, 3.4f, 0}, {0, 0, -40});
      put(branch, {-0.4f, 2.8f, 0.2f}, {0, 0, 50});
      break;
    case K::Boulder:
      put(boulder, {0, 0.5f, 0}, {0, 0, 8}, {1.4f, 0.8f, 1.1f});
      break;
    case K::Cactus:
      put(cactus, {0, 1.6f, 0});
      put(arm, {0.5f, 2.0f, 0}, {0, 0, -90});
      put(arm, {0.9f, 2.5f, 0});
      break;
    case K::Count:
      break;
  }
}

TreeKind PickKind(const Region& r, uint32_t h) {
  float total = 0.0f;
  for (float w : r.treeKinds) total += w;
  float u = Unit(h) * total;
  for (size_t k = 0; k < r.treeKinds.size(); ++k) {
    if (u < r.treeKinds[k] && r.treeKinds[k] > 0.0f) return TreeKind(k);
    u -= r.treeKinds[k];
  }
  return TreeKind::Bush;
}

// A box of `size` whose local z axis runs from a to b (its length is |b - a|).
MeshBuilder::Part Beam(const Vector3& a, const Vector3& b, float width, float height, const Color& colour) {
  static const MeshPtr unit = MeshBuilder::Box(Vector3(1.0f), Color(1.0f));
  const Vector3 d = b - a;
  const float len = glm::length(d);
  const Vector3 fwd = d / std::max(len, 1e-4f);
  Vector3 right = glm::cross(Vector3(0, 1, 0), fwd);
  if (glm::length(right) < 1e-4f) right = Vector3(1, 0, 0);
  right = glm::normalize(right);
  const Vector3 up = glm::cross(fwd, right);
  Matrix4 m(1.0f);
  m[0] = engine::Vector4(right * width, 0);
  m[1] = engine::Vector4(up * height, 0);
  m[2] = engine::Vector4(fwd * len, 0);
  m[3] = engine::Vector4((a + b) * 0.5f, 1);
  return {unit, m, colour};
}

GroundShape BuildGround(const GroundKind& kind) {
  const Region& ra = Regions()[size_t(kind.regions.from)];
  const Region& rb = Regions()[size_t(kind.regions.to)];
  const bool blend = kind.regions.from != kind.regions.to;
  const VariantShape va = ShapeOf(kind.regions.from, kind.variant);
  const VariantShape vb = ShapeOf(kind.regions.to, kind.variant);
  const uint32_t seed = Hash(0x6e0u + uint32_t(kind.regions.from) * 31u + uint32_t(kind.regions.to), kind.variant);
  auto tAt = [&](float z) { return blend ? Along(z) : 0.0f; };
  auto height = [&](float x, float z) { return HeightOf(va, vb, tAt(z), x, z); };

  // Finer across the track, coarser far out; z in even steps from -250 to 250, so a
  // segment placed at z covers z ± 250, edge to edge with its neighbours.
  static const std::array<float, 18> kXs{0, 4, 8, 12, 18, 26, 36, 50, 66, 86, 110, 140, 175, 215, 260, 310, 360, 420};
  std::vector<float> xs;
  for (size_t i = kXs.size(); i-- > 1;) xs.push_back(-kXs[i]);
  for (float x : kXs) xs.push_back(x);
  constexpr int kRows = 40;

  auto grid = [&](float maxX, int rows) {
    const float step = kGroundLength / float(rows);
    auto m = std::make_shared<engine::CollisionMesh>();
    std::vector<float> cols;
    for (float x : xs)
      if (std::abs(x) <= maxX) cols.push_back(x);
    for (int r = 0; r <= rows; ++r)
      for (float x : cols) {
        const float z = float(r) * step - kHalf;
        m->vertices.push_back({x, height(x, z), z});
      }
    const uint32_t n = uint32_t(cols.size());
    for (uint32_t r = 0; r < uint32_t(rows); ++r)
      for (uint32_t c = 0; c + 1 < n; ++c) {
        const uint32_t a = r * n + c, b = a + 1, d = a + n, e = d + 1;
        for (uint32_t i : {a, d, b, b, d, e}) m->indices.push_back(i);
      }
    return m;
  };
  // The drawn terrain reaches beyond the fog; the solid one only as far as the world
  // bounds (|x| 130) let anything go, and at half the rows along z (the ground bends
  // slowly along the line), which keeps each segment's collision data and the
  // navigation tiles built from it small.
  const auto surface = grid(1e9f, kRows);
  const auto collision = grid(140.0f, kRows / 2);
  auto mesh = std::make_shared<engine::Mesh>();
  // Flat shaded: every triangle its own three vertices and colour.
  for (size_t t = 0; t < surface->indices.size(); t += 3) {
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) p[k] = surface->vertices[surface->indices[t + size_t(k)]];
    const Vector3 mid = (p[0] + p[1] + p[2]) / 3.0f;
    const float bt = tAt(mid.z);
    const Palette pal = Mix(ra, rb, bt);
    const float cut = (1.0f - bt) * va.cutDepth + bt * vb.cutDepth;
    const Color col = GroundColour(pal, seed, mid.x, mid.z, mid.y, cut);
    for (int k = 0; k < 3; ++k) {
      mesh->indices.push_back(uint32_t(mesh->positions.size()));
      mesh->positions.push_back(p[k]);
      mesh->colors.push_back(col);
    }
  }
  mesh->RecalculateNormals();

  std::vector<MeshBuilder::Part> parts{{mesh, Matrix4(1.0f)}};
  const LineClearance& clear = CurrentLineClearance();
  auto inLot = [&kind](float x, float z, float margin) {
    const float dx = x - kind.lotX, dz = z - kind.lotZ, r = kind.lotRadius + margin;
    return kind.lotRadius > 0.0f && dx * dx + dz * dz < r * r;
  };
  const int fenceSides = FenceSides(kind);
  const float fenceX = FenceX();
  // Trees (or rocks): nearer the line in the forest, thinning out far away; none on the
  // level-crossing strips at the segment's ends.
  const int count = int(std::lround((1.0f - (blend ? 0.5f : 0.0f)) * float(ra.trees) + (blend ? 0.5f * float(rb.trees) : 0.0f)));
  for (int i = 0; i < count; ++i) {
    const uint32_t h = Hash(seed, i, 11);
    const float z = -kHalf + 14.0f + Unit(Hash(h, 1)) * (kGroundLength - 28.0f);
    const Region& r = blend && Unit(Hash(h, 2)) < Along(z) ? rb : ra;
    const float side = (h & 1) ? 1.0f : -1.0f;
    const float u = Unit(Hash(h, 3));
    float x = side * (r.treeNear + u * u * (300.0f - r.treeNear));
    // Where buildings may stand the trees step back beyond them, to a forest's edge.
    if (clear.InBand(x)) x += side * (clear.bandFar - clear.bandNear);
    // The stop's yard (its platform, shop and sell zones) stays open.
    if (kind.stop && std::abs(x) < 45.0f && z > -80.0f && z < 40.0f) continue;
    if (inLot(x, z, 3.0f)) continue;
    // Nor does a tree (or a bush's spread) stand in a fence.
    if ((fenceSides & (x < 0.0f ? 1 : 2)) && std::abs(std::abs(x) - fenceX) < 3.5f) continue;
    const float scale = 0.9f + 0.7f * Unit(Hash(h, 4));
    AddTree(parts, PickKind(r, Hash(h, 5)), {x, height(x, z) - 0.2f, z}, scale, 360.0f * Unit(Hash(h, 6)));
  }
  // A few mesas stand off in the dry country.
  if (!blend && kind.regions.from == kRegionCount - 1) {
    for (int i = 0; i < 3; ++i) {
      const uint32_t h = Hash(seed, i, 23);
      const float side = (h & 1) ? 1.0f : -1.0f;
      const float x = side * (150.0f + 110.0f * Unit(Hash(h, 1)));
      const float z = -kHalf + 60.0f + Unit(Hash(h, 2)) * (kGroundLength - 120.0f);
      const float tall = 18.0f + 22.0f * Unit(Hash(h, 3));
      static const MeshPtr mesa = MeshBuilder::Cylinder(1.0f, 1.0f, 7, Rgb(170, 96, 64));
      static const MeshPtr cap = MeshBuilder::Cylinder(1.0f, 1.0f, 7, Rgb(196, 128, 84));
      const float radius = 26.0f + 20.0f * Unit(Hash(h, 4));
      const float base = height(x, z) - 2.0f;
      parts.push_back({mesa, MeshBuilder::Place({x, base + tall * 0.5f, z}, {0, 40.0f * float(i), 0}, {radius, tall, radius * 0.8f})});
      parts.push_back({cap, MeshBuilder::Place({x, base + tall + 0.6f, z}, {0, 40.0f * float(i), 0}, {radius * 0.96f, 1.2f, radius * 0.78f})});
    }
  }
  // Fences along the line: posts every 5 m and two rails, following the ground; a gap where
  // an event building stands.
  for (int s = 0; s < 2; ++s) {
    if (!(fenceSides & (1 << s))) continue;
    const float x = s == 0 ? -fenceX : fenceX;
    const Color wood = Rgb(120, 94, 66);
    for (float z = -kHalf + 10.0f; z < kHalf - 10.0f; z += 5.0f) {
      if (inLot(x, z, 1.0f) || inLot(x, z + 5.0f, 1.0f)) continue;
      const float y0 = height(x, z), y1 = height(x, z + 5.0f);
      parts.push_back(Beam({x, y0 - 0.1f, z}, {x, y0 + 1.3f, z}, 0.14f, 0.14f, wood));
      if (z + 5.0f < kHalf - 10.0f)
        for (float y : {0.6f, 1.1f}) parts.push_back(Beam({x, y0 + y, z}, {x, y1 + y, z + 5.0f}, 0.06f, 0.12f, wood));
    }
  }
  GroundShape shape{MeshBuilder::Merge(parts), collision};
  shape.mesh->name = std::string("Ground ") + ra.name + (blend ? std::string(" to ") + rb.name : "") + " " +
                     std::to_string(kind.variant) + (kind.stop ? " stop" : "");
  return shape;
}

MeshPtr BuildTrackside(const TracksideKind& kind) {
  std::vector<MeshBuilder::Part> p;
  const Color pole = Rgb(104, 82, 60), wire = Rgb(40, 40, 44), white = Rgb(230, 228, 220), black = Rgb(30, 30, 32);
  const Color glass = Rgb(120, 150, 170);
  // Telegraph poles on the left, every 50 m, with four wires to the next pole (which may
  // stand on the next segment). The wires sag a little between poles.
  constexpr float kPoleX = -5.2f, kTop = 7.4f;
  for (float z = -kHalf + kPoleSpacing * 0.5f; z < kHalf; z += kPoleSpacing) {
    p.push_back(Beam({kPoleX, -0.3f, z}, {kPoleX, kTop, z}, 0.26f, 0.26f, pole));
    p.push_back(Beam({kPoleX - 0.8f, kTop - 0.5f, z}, {kPoleX + 0.8f, kTop - 0.5f, z}, 0.12f, 0.12f, pole));
    for (float dx : {-0.65f, -0.25f, 0.25f, 0.65f}) {
      p.push_back(Beam({kPoleX + dx, kTop - 0.44f, z}, {kPoleX + dx, kTop - 0.3f, z}, 0.09f, 0.09f, glass));
      const Vector3 a(kPoleX + dx, kTop - 0.32f, z), b(kPoleX + dx, kTop - 0.32f, z + kPoleSpacing);
      const Vector3 mid = (a + b) * 0.5f - Vector3(0, 0.45f, 0);
      p.push_back(Beam(a, mid, 0.025f, 0.025f, wire));
      p.push_back(Beam(mid, b, 0.025f, 0.025f, wire));
    }
  }
  // Distance posts on the right every 100 m, a taller banded one at the kilometre.
  for (int i = 0; i < 5; ++i) {
    if (kind.skipPosts & (1 << i)) continue;
    const float z = -200.0f + kPostSpacing * float(i);
    if (i == 2 && kind.kmPost) {
      p.push_back(Beam({2.9f, -0.2f, z}, {2.9f, 1.9f, z}, 0.16f, 0.16f, white));
      p.push_back(Beam({2.9f, 1.5f, z - 0.35f}, {2.9f, 1.5f, z + 0.35f}, 0.08f, 0.5f, white));
      p.push_back(Beam({2.88f, 1.5f, z - 0.3f}, {2.88f, 1.5f, z + 0.3f}, 0.09f, 0.16f, black));
    } else {
      p.push_back(Beam({2.9f, -0.2f, z}, {2.9f, 0.95f, z}, 0.14f, 0.14f, white));
      p.push_back(Beam({2.9f, 0.85f, z}, {2.9f, 1.0f, z}, 0.16f, 0.16f, black));
    }
  }
  if (kind.signal) {
    // A semaphore on the right, its arm raised for a clear line.
    const float z = 150.0f, x = 3.3f;
    p.push_back(Beam({x, -0.2f, z}, {x, 6.4f, z}, 0.22f, 0.22f, Rgb(70, 70, 74)));
    p.push_back(Beam({x, 6.4f, z}, {x, 6.7f, z}, 0.3f, 0.3f, black));
    p.push_back(Beam({x, 5.6f, z - 0.15f}, {x + 1.4f, 6.4f, z - 0.15f}, 0.3f, 0.08f, Rgb(190, 36, 30)));
    p.push_back(Beam({x + 0.9f, 6.1f, z - 0.2f}, {x + 1.2f, 6.27f, z - 0.2f}, 0.31f, 0.02f, white));
    p.push_back(Beam({x - 0.15f, 5.35f, z - 0.2f}, {x + 0.2f, 5.35f, z - 0.2f}, 0.26f, 0.26f, Rgb(60, 170, 90)));
    p.push_back(Beam({x + 0.5f, 0.0f, z + 0.6f}, {x + 0.5f, 1.1f, z + 0.6f}, 0.6f, 0.5f, Rgb(86, 80, 70)));
    for (float y = 0.6f; y < 5.4f; y += 0.4f) p.push_back(Beam({x - 0.2f, y, z + 0.2f}, {x + 0.2f, y, z + 0.2f}, 0.04f, 0.04f, black));
  }
  if (kind.crossing) {
    // A level crossing at the rear edge: planks between and beside the rails, the road
    // ramping down off the ballast and running away along the valley floor both ways.
    const float z = -kHalf;
    const Color plank = Rgb(118, 96, 72), road = Rgb(146, 130, 106);
    p.push_back(Beam({-2.4f, 0.5f, z}, {2.4f, 0.5f, z}, 5.0f, 0.12f, plank));
    for (float s : {-1.0f, 1.0f}) {
      p.push_back(Beam({s * 2.4f, 0.5f, z}, {s * 9.0f, 0.06f, z}, 5.0f, 0.12f, road));
      // Along the grid columns of the ground, so the road lies on its faces.
      static const std::array<float, 12> kCols{12, 18, 26, 36, 50, 66, 86, 110, 140, 175, 215, 260};
      float x0 = 9.0f;
      for (float x1 : kCols) {
        p.push_back(Beam({s * x0, ValleyProfile(x0) + 0.06f, z}, {s * x1, ValleyProfile(x1) + 0.06f, z}, 5.0f, 0.1f, road));
        x0 = x1;
      }
      // Crossbucks facing the road on either side of the line.
      const float bz = z - s * 3.4f, bx = s * 3.4f;
      p.push_back(Beam({bx, -0.2f, bz}, {bx, 3.4f, bz}, 0.14f, 0.14f, white));
      for (float d : {-1.0f, 1.0f})
        p.push_back(Beam({bx, 2.9f - 0.5f, bz - d * 0.6f}, {bx, 2.9f + 0.5f, bz + d * 0.6f}, 0.05f, 0.22f, white));
      p.push_back(Beam({bx - 0.03f, 2.9f - 0.45f, bz - 0.55f}, {bx - 0.03f, 2.9f + 0.45f, bz + 0.55f}, 0.04f, 0.06f, Rgb(180, 30, 28)));
      // The gate, swung open along the road.
      p.push_back(Beam({s * 8.0f, 0.0f, z + s * 2.9f}, {s * 8.0f, 1.3f, z + s * 2.9f}, 0.2f, 0.2f, white));
      p.push_back(Beam({s * 8.0f, 1.1f, z + s * 2.9f}, {s * 14.0f, 1.1f + ValleyProfile(14.0f), z + s * 2.9f}, 0.1f, 0.16f, white));
    }
  }
  auto out = MeshBuilder::Merge(p);
  out->name = "Trackside";
  return out;
}
}  // namespace

float ValleyProfile(float x) {
  const float ax = std::abs(x);
  return Smooth(9.0f, 45.0f, ax) * (ax - 9.0f) * 0.035f;
}

float GroundHeight(const GroundKind& kind, float x, float z) {
  const float t = kind.regions.from != kind.regions.to ? Along(z) : 0.0f;
  return HeightOf(ShapeOf(kind.regions.from, kind.variant), ShapeOf(kind.regions.to, kind.variant), t, x, z);
}

GroundKind GroundKindAt(float centreZ, float span, uint32_t seed) {
  const int64_t index = int64_t(std::llround(centreZ / kGroundLength));
  const bool stop = std::abs(centreZ - std::round(centreZ / span) * span) < kGroundLength * 0.5f;
  GroundKind k{SegmentRegions(centreZ, kGroundLength, span), GroundVariant(index, seed), stop};
  for (const LineClearance::Lot& lot : CurrentLineClearance().lots)
    if (std::abs(lot.z - centreZ) < kHalf + lot.radius) {
      k.lotX = lot.x;
      k.lotZ = lot.z - centreZ;
      k.lotRadius = lot.radius;
      break;
    }
  return k;
}

float FenceX() {
  const LineClearance& c = CurrentLineClearance();
  return std::max(12.0f, c.bandFar > c.bandNear ? c.bandFar + 1.5f : 0.0f);
}

int FenceSides(const GroundKind& kind) {
  if (kind.regions.from != kind.regions.to || kind.stop) return 0;
  return ShapeOf(kind.regions.from, kind.variant).fenceSides;
}

TracksideKind TracksideKindAt(float centreZ, float span, float endZ, uint32_t seed) {
  const int64_t index = int64_t(std::llround(centreZ / kGroundLength));
  TracksideKind k;
  k.kmPost = std::abs(std::remainder(centreZ, 1000.0f)) < 1.0f;
  // Save zones and the station keep their own ground: no signal or crossing on them.
  const float nearestZone = std::round(centreZ / span) * span;
  const bool quiet = std::abs(centreZ - nearestZone) < kGroundLength || centreZ > endZ - 2.0f * kGroundLength;
  if (!quiet) {
    k.signal = Hash(seed, index, 1) % 4 == 0;
    k.crossing = Hash(seed, index, 2) % 5 == 0;
  }
  for (int i = 0; i < 5; ++i) {
    const float z = centreZ - 200.0f + kPostSpacing * float(i);
    // None inside the station, nor at a stop (its tablet tells the distance there, and
    // the run starts beside it).
    const bool atStop = std::abs(std::remainder(z, span)) < 10.0f;
    if ((z > endZ - 20.0f && z < endZ + 20.0f) || atStop) k.skipPosts |= uint8_t(1 << i);
  }
  return k;
}

namespace {
// A kind's shape also depends on the clearance in force when it was made.
using ShapeKey = std::tuple<int, int, int, bool, float, float, float, float, float>;
ShapeKey KeyOf(const GroundKind& kind) {
  const LineClearance& c = CurrentLineClearance();
  return {kind.regions.from, kind.regions.to, kind.variant, kind.stop, kind.lotX, kind.lotZ, kind.lotRadius, c.bandNear, c.bandFar};
}
std::map<ShapeKey, GroundShape>& Shapes() {
  static std::map<ShapeKey, GroundShape> shapes;
  return shapes;
}
}  // namespace

const GroundShape& GroundShapeOf(const GroundKind& kind) {
  GroundShape& s = Shapes()[KeyOf(kind)];
  if (!s.mesh) s = BuildGround(kind);
  return s;
}

std::vector<std::shared_ptr<const engine::CollisionMesh>> PrepareGroundShapes(float fromZ, float toZ, float step,
                                                                              float span, uint32_t seed) {
  std::vector<GroundKind> kinds, todo;
  for (float z = fromZ; z <= toZ && step > 0.0f; z += step) {
    const GroundKind k = GroundKindAt(z, span, seed);
    if (std::find(kinds.begin(), kinds.end(), k) != kinds.end()) continue;
    kinds.push_back(k);
    if (!Shapes().count(KeyOf(k))) todo.push_back(k);
  }
  // The recipes are pure (hashes of the kind, shared part meshes made once), so the kinds
  // are built side by side; only this thread files them.
  std::vector<GroundShape> made(todo.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < todo.size();) made[i] = BuildGround(todo[i]);
  };
  const size_t threads = std::min<size_t>(todo.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < todo.size(); ++i) Shapes()[KeyOf(todo[i])] = std::move(made[i]);
  std::vector<std::shared_ptr<const engine::CollisionMesh>> collision;
  for (const GroundKind& k : kinds) collision.push_back(Shapes()[KeyOf(k)].collision);
  return collision;
}

MeshPtr TracksideMesh(const TracksideKind& kind) {
  static std::map<int, MeshPtr> meshes;
  const int key = int(kind.signal) | int(kind.crossing) << 1 | int(kind.kmPost) << 2 | int(kind.skipPosts) << 3;
  MeshPtr& m = meshes[key];
  if (!m) m = BuildTrackside(kind);
  return m;
}

}  // namespace content
