#pragma once
// What one frame draws, collected by the render module and drawn by the GPU backend.
// Positions in here are camera-relative: the camera sits at the origin.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class ParticleSystem;
class LineRenderer;

struct PointLightData {
  Vector3 position;  // camera-relative
  Color color;       // colour times intensity
  float range;
};

struct FrameList {
  bool hasCamera = false;
  Matrix4 view{1.0f}, projection{1.0f};
  Vector3 cameraPosition{0.0f};  // world, for texture and fog maths that need it
  Color clearColor{0.0f};
  float clearAlpha = 1.0f;       // offscreen renders (item icons) clear to 0 to cut the item out
  Vector3 sunDirection{0, -1, 0};
  Color sunColor{0.0f};          // colour times intensity; black without a sun

  bool shadows = false;           // draw the shadow casters into the sun's shadow map first
  // [world units] half the width of the sun's square shadow map, centred a little ahead of
  // the camera (0.55 of this along its level forward).
  static constexpr float kShadowRadius = 45.0f;
  float fadeStart = 0.0f, fadeEnd = 0.0f;  // the camera's far fade; fadeEnd 0: none

  MaterialPtr skyMaterial;
  MeshPtr skyMesh;

  struct Batch {
    MeshPtr mesh;
    MaterialPtr material;
    std::vector<int> lights;          // indices into pointLights, at most maxAdditionalLights
    std::vector<Matrix4> models;      // camera-relative local-to-world, one per instance
    // A skinned mesh: boneCount bone matrices per instance, in the instance's own frame.
    int boneCount = 0;
    std::vector<Matrix4> bonePoses;
  };
  // sky: sky details (sun, moon) drawn right after the dome, no depth writes, no fog.
  std::vector<Batch> sky, opaque, transparent;
  // The opaque renderers whose bounds reach the shadow map's square seen from the sun, by
  // mesh alone (depth needs no material): what lies wholly beside the map casts nothing
  // into it and is not drawn there.
  std::vector<Batch> shadowCasters;
  struct OutlineDraw {
    MeshPtr mesh;
    Matrix4 model;
    Color color;
    float width;
  };
  std::vector<OutlineDraw> outlines;
  std::vector<ParticleSystem*> particles;
  std::vector<LineRenderer*> lines;
  std::vector<PointLightData> pointLights;
};

}  // namespace engine
