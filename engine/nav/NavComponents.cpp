// The navigation components hand themselves to the module of the current engine.
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModule.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/OffMeshLink.h"

namespace engine {

// --- NavMeshSource ---
void NavMeshSource::OnEnable() {
  if (auto* m = NavMeshModule::instance()) m->AddSource(*this);
}
void NavMeshSource::OnDisable() {
  if (auto* m = NavMeshModule::instance()) m->RemoveSource(*this);
}
// The module notices a moved transform by itself, but not an edited or toggled collider, so
// removing and adding the source makes it read the triangles again. Tiles under both the old and
// the new bounds go stale, and the source gets a new id.
void NavMeshSource::Refresh() {
  // An id of 0 means not registered; going on would add a disabled source to the mesh.
  if (!_id) return;
  OnDisable();
  OnEnable();
}

// --- OffMeshLink ---
Vector3 OffMeshLink::startWorld() const { return transform()->TransformPoint(startPoint); }
Vector3 OffMeshLink::endWorld() const { return transform()->TransformPoint(endPoint); }
void OffMeshLink::OnEnable() {
  if (auto* m = NavMeshModule::instance()) m->AddLink(*this);
}
void OffMeshLink::OnDisable() {
  if (auto* m = NavMeshModule::instance()) m->RemoveLink(*this);
}

// --- NavAgent ---
namespace {
// Queries on an inactive agent fall back to false or zero. OnDisable asks for the module directly,
// so removal never depends on the active flag.
NavMeshModule* ModuleOf(const NavAgent& a) { return a.isActiveAndEnabled() ? NavMeshModule::instance() : nullptr; }
}  // namespace

void NavAgent::OnEnable() {
  if (auto* m = NavMeshModule::instance()) m->AddAgent(*this);
}
// The destination survives this: an agent enabled again requests its path anew once it lands.
void NavAgent::OnDisable() {
  if (auto* m = NavMeshModule::instance()) m->RemoveAgent(*this);
}
bool NavAgent::SetDestination(const Vector3& target) {
  auto* m = ModuleOf(*this);
  return m && m->SetDestination(*this, target);
}
void NavAgent::ResetPath() {
  if (auto* m = ModuleOf(*this)) m->ResetPath(*this);
}
bool NavAgent::Warp(const Vector3& position) {
  auto* m = ModuleOf(*this);
  return m && m->Warp(*this, position);
}
void NavAgent::CompleteOffMeshLink() {
  if (auto* m = ModuleOf(*this)) m->CompleteOffMeshLink(*this);
}
bool NavAgent::hasPath() const {
  auto* m = ModuleOf(*this);
  return m && m->HasPath(*this);
}
// hasPath is already true while this is, since a requested path counts as one.
bool NavAgent::pathPending() const {
  auto* m = ModuleOf(*this);
  return m && m->PathPending(*this);
}
bool NavAgent::isOnNavMesh() const {
  auto* m = ModuleOf(*this);
  return m && m->OnMesh(*this);
}
// Zero during a crossing by hand, because the agent has then left the crowd.
Vector3 NavAgent::velocity() const {
  auto* m = ModuleOf(*this);
  return m ? m->Velocity(*this) : Vector3(0.0f);
}
OffMeshLinkData NavAgent::currentOffMeshLinkData() const {
  OffMeshLinkData d;
  auto* m = ModuleOf(*this);
  if (!m || !_onLink) return d;
  d.valid = true;
  d.link = m->LinkById(_linkId);
  // Looked up by id because the link may be removed during the crossing, which gives nullptr here.
  if (d.link) {
    d.startPos = d.link->startWorld();
    d.endPos = d.link->endWorld();
  } else {
    // These ends follow the direction of travel: a link authored A to B but entered at B gives B,
    // A here, and A, B above.
    d.startPos = _linkEntry;
    d.endPos = _linkExit;
  }
  return d;
}
GameObject* NavAgent::currentOffMeshLinkObject() const {
  const OffMeshLinkData d = currentOffMeshLinkData();
  return d.link ? d.link->gameObject() : nullptr;
}

// --- NavMesh ---
bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  auto* m = NavMeshModule::instance();
  return m && m->SamplePosition(position, hit, maxDistance);
}
void NavMesh::SetFocus(const Vector3& position) {
  if (auto* m = NavMeshModule::instance()) m->SetFocus(position);
}
void NavMesh::BuildNow() {
  if (auto* m = NavMeshModule::instance()) m->BuildNow();
}
int NavMesh::tileCount() {
  auto* m = NavMeshModule::instance();
  return m ? m->tileCount() : 0;
}
// Counted at the last stream pass, not live.
int NavMesh::pendingTiles() {
  auto* m = NavMeshModule::instance();
  return m ? m->pendingTiles() : 0;
}
int NavMesh::agentCount() {
  auto* m = NavMeshModule::instance();
  return m ? m->agentCount() : 0;
}

}  // namespace engine
