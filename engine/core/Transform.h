#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the object tree.
//
// World values are derived from the chain of parents and cached; any change to a transform
// marks its whole subtree stale and bumps each one's `changeStamp()`, which is how systems
// that mirror transforms (physics bodies, renderers) notice that game code moved something.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Hears, as it happens, that a watched transform's world pose may have changed (its own
// edit, an ancestor's, a new parent), so a system can keep caches without polling every
// transform each frame. See Transform::SetWatcher.
class TransformWatcher {
 public:
  virtual void TransformMoved(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : _gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return _gameObject; }

  // --- relative to the parent ---
  const Vector3& localPosition() const { return _localPosition; }
  const Quaternion& localRotation() const { return _localRotation; }
  const Vector3& localScale() const { return _localScale; }
  Vector3 localEulerAngles() const { return QuaternionToEuler(_localRotation); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // --- world space ---
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

  // Turns the forward axis toward a world point.
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
  void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
  // Rotates by Euler angles about the local axes.
  void Rotate(const Vector3& degrees) { SetLocalRotation(_localRotation * EulerToQuaternion(degrees)); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
  Vector3 TransformVector(const Vector3& local) const;

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // --- the tree ---
  Transform* parent() const { return _parent; }
  Transform* root() const;
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int i) const { return _children[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform* ancestor) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  // Bumped whenever the world pose of this transform may have changed.
  uint64_t changeStamp() const { return _changeStamp; }
  // One watcher per transform (the renderer's grid uses it); told on every stamp bump.
  // The watcher must clear itself before it goes.
  void SetWatcher(TransformWatcher* w) { _watcher = w; }
  TransformWatcher* watcher() const { return _watcher; }

  // This transform's entry in the drawn-pose interpolation (engine/core/Interpolation.h),
  // index + 1; 0 when it has none.
  uint32_t interpolationSlot() const { return _interpolationSlot; }

 private:
  friend class Interpolation;
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* _gameObject;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1.0f};
  mutable Matrix4 _world{1.0f};
  mutable Quaternion _worldRotation{1, 0, 0, 0};
  mutable bool _worldDirty = false;
  uint64_t _changeStamp = 0;
  TransformWatcher* _watcher = nullptr;
  uint32_t _interpolationSlot = 0;
};

}  // namespace engine
