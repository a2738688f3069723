#pragma once
// A walker on the navigation mesh: one DetourCrowd agent that plans a path to its
// destination, steers around other agents and moves its object along the mesh.
//
// The crowd moves every agent once per frame, at the start of the frame (before the
// physics steps), with the frame's time clamped to NavMeshSettings::maxCrowdStep; the
// object's position is then the agent's plus `baseOffset` up. Everything set here is read
// at every move, so a speed written in FixedUpdate counts from the next frame.
//
// On the mesh: an enabled agent lands where its object stands if the mesh is within reach
// (about its radius across and its height up and down); an agent off the mesh tries again
// every frame, and Warp puts it anywhere on the mesh. Where the tile under it is removed
// the agent drops off the mesh (isOnNavMesh false).
//
// Off-mesh links: with autoTraverseOffMeshLink the crowd carries the agent across. Without
// it the agent stops where the link starts, isOnOffMeshLink turns true and the agent leaves
// the crowd: the owner moves the object as it likes (along a spline, a jump) and calls
// CompleteOffMeshLink, which puts the agent at the link's far end and resumes the path.
//
// Rotation: with updateRotation the object turns (yaw only, its +z forward) towards the
// agent's velocity at angularSpeed. A behaviour that faces the object itself every step
// should clear it, or the two take turns.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class OffMeshLink;
class GameObject;

enum class ObstacleAvoidanceType { NoObstacleAvoidance, LowQuality, MedQuality, GoodQuality, HighQuality };

// The link being crossed: its object and its ends as authored (start and end, not the
// side the agent came from), in world space.
struct OffMeshLinkData {
  bool valid = false;
  OffMeshLink* link = nullptr;
  Vector3 startPos{0.0f}, endPos{0.0f};
};

class NavAgent : public Behaviour {
 public:
  float speed = 3.5f;              // [Units: wu/s] [Limit: >= 0] top speed
  float angularSpeed = 120.0f;     // [Units: degrees/s] turning rate (updateRotation)
  float acceleration = 8.0f;       // [Units: wu/s^2] [Limit: >= 0]
  float stoppingDistance = 0.0f;   // [Units: wu] stops this short of the destination
  float radius = 0.5f;             // [Units: wu] [Limit: 0..NavMeshSettings::maxAgentRadius]
  float height = 2.0f;             // [Units: wu] [Limit: > 0]
  float baseOffset = 0.0f;         // [Units: wu] the object stands this far above the agent
  bool autoBraking = true;         // slow down before the destination rather than overshoot it
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;
  bool autoTraverseOffMeshLink = true;
  bool updateRotation = true;

  // Plans a path to the point of the mesh nearest `target`; false when the agent is off
  // the mesh or nothing of the mesh lies near the target.
  bool SetDestination(const Vector3& target);
  // Drops the path; the agent brakes to a stop.
  void ResetPath();
  // Moves the agent (and its object) to the mesh at `position`; false (and nothing moves)
  // when the mesh is not within reach there. The path is dropped.
  bool Warp(const Vector3& position);
  // Puts an agent that stopped at a link's start (isOnOffMeshLink) at the link's far end,
  // back on the mesh, and resumes its path.
  void CompleteOffMeshLink();

  bool hasPath() const;
  bool pathPending() const;
  bool isOnNavMesh() const;
  bool isOnOffMeshLink() const { return _onLink; }
  OffMeshLinkData currentOffMeshLinkData() const;
  // The object of the link being crossed, or nullptr.
  GameObject* currentOffMeshLinkObject() const;
  Vector3 velocity() const;
  Vector3 destination() const { return _destination; }
  // Along the path to the destination as far as it is known; 0 without a path.
  float remainingDistance() const { return _remaining; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshModule;
  int _crowdIndex = -1;
  bool _registered = false;
  bool _hasDestination = false;
  bool _onLink = false;
  bool _manualLink = false;
  Vector3 _destination{0.0f};
  float _remaining = 0.0f;
  uint32_t _linkId = 0;
  uint32_t _offMeshCorner = 0;  // the off-mesh polygon the path turns into next, if any
  Vector3 _linkEntry{0.0f}, _linkExit{0.0f};
};

}  // namespace engine
