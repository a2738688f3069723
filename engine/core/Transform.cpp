/*
 * Holds each object's local pose and works out the world pose only when it is read. Setters write
 * the local fields and then call MarkDirty, which flags the subtree, and UpdateWorld later
 * rebuilds a flagged node after its parent. World setters convert into the parent's space first,
 * so the local values are the only ones stored. SetParent relinks the tree and can convert the
 * pose the same way.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Callers must store the new local values first, because a watcher may read the pose during this
// call. The walk does not stop at nodes that are already stale: their stamps must still rise and
// their watchers must still hear of each change.
void Transform::MarkDirty() {
  _worldDirty = true;
  ++_changeStamp;
  if (_watcher) _watcher->TransformMoved(*this);
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!_worldDirty) return;
  Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                  glm::scale(Matrix4(1.0f), _localScale);
  // Asking the parent for its matrix refreshes it first, recursively up to the first node that is
  // up to date. The parent's rotation read below is then already current.
  if (_parent) {
    _world = _parent->localToWorldMatrix() * local;
    // Rotation is cached apart from the matrix because scale is mixed into the matrix axes, so a
    // pure rotation could not be read straight from them.
    _worldRotation = _parent->rotation() * _localRotation;
  } else {
    _world = local;
    _worldRotation = _localRotation;
  }
  _worldDirty = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _world;
}

void Transform::SetLocalPosition(const Vector3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  _localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  _localScale = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  _localPosition = p;
  _localRotation = glm::normalize(q);
  MarkDirty();
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}
// Multiplies the scales component by component and ignores rotation, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& p) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so local is inverse parent times world. With a parent
  // turned 90 degrees about Y and a wanted 120, local becomes 30.
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
  MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
  MarkDirty();
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 d = target - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation is left
  // as it was.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : _children) {
    if (c->_gameObject->name != head) continue;
    if (slash == std::string_view::npos) return c;
    // A failed search goes on to the next sibling of the same name. For "A/B" with two children
    // named A, B is found even if only the second A has it.
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // IsChildOf counts the transform itself, so this also refuses to make it its own parent.
  if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
  // The world pose must be read before the links change, since afterwards it would be computed
  // through the new parent.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  if (_parent) {
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  _parent = newParent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    _localPosition = _parent ? _parent->InverseTransformPoint(wp) : wp;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * wr : wr);
    const Vector3 ps = _parent ? _parent->lossyScale() : Vector3(1.0f);
    // Divides out the new parent's scale: world scale 6 under a parent of scale 2 gives local 3.
    // On an axis where the parent's scale is 0, the world value is kept to avoid dividing by zero.
    _localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  MarkDirty();
  if (Engine* e = Engine::current) e->OnParentChanged(_gameObject);
}

}  // namespace engine
