#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and components.
//
// Objects are owned by the engine; hold `Ref<GameObject>` to one that may die. Create them
// with GameObject::Create or from a template with Instantiate; free them with Destroy,
// which takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see Layer

  // A new active object in the current scene (under `parent` if given).
  static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
  // The first active object with this name, or nullptr.
  static GameObject* Find(std::string_view name);
  // Every active object with this tag.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  Transform* transform() { return &_transform; }
  const Transform* transform() const { return &_transform; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  template <LayerEnum E>
  void SetLayer(E l) {
    layer = static_cast<int>(l);
  }
  // Sets the layer of this object and of every object below it.
  void SetLayerRecursively(int newLayer);
  // True once Destroy was called on it or on a parent (the object still exists until the
  // end of the frame).
  bool isDestroying() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (t->gameObject()->_destroyRequested) return true;
    return false;
  }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (T* t = As<T>(c.get())) out.push_back(t);
  }
  // Searches this object, then its children depth first. Inactive objects are skipped
  // unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : _transform.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // The same into `out` (cleared first), for callers that keep a buffer.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren(out, includeInactive);
  }
  // Searches this object, then its parents upward.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
      const GameObject* g = t->gameObject();
      if (!includeInactive && !g->_activeInHierarchy) continue;
      if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class Engine;
  friend class Component;
  explicit GameObject(std::string_view n) : name(n), _transform(this) {}

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (Transform* c : _transform.children()) c->gameObject()->CollectInChildren(out, includeInactive);
  }
  void AttachComponent(Component* c, uint32_t hooks, int order, uint32_t typeId);

  // `c` as a T, or nullptr. Whether a concrete type is a T is decided by one dynamic_cast
  // the first time a component of that type is asked, and remembered by its type id (types
  // do not change): a lookup that finds nothing then costs a table read per component, not
  // a walk of the class hierarchy and its type names.
  template <class T>
  static T* As(Component* c) {
    static std::vector<signed char> known;  // by concrete type id: 1 a T, -1 not, 0 not asked yet
    const uint32_t id = c->_typeId;
    if (id < known.size() && known[id] != 0) {
      if (known[id] < 0) return nullptr;
      if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
      else return dynamic_cast<T*>(c);
    }
    T* t = dynamic_cast<T*>(c);
    if (id >= known.size()) known.resize(id + 1, 0);
    known[id] = t ? 1 : -1;
    return t;
  }

  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _constructing = false;     // being built by a template or scene: no hooks yet
  bool _destroyRequested = false;
  bool _dying = false;            // inside the end-of-frame teardown
  bool _persistent = false;       // survives scene loads (roots only)
  size_t _index = 0;              // position in the engine's object list
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* c = owned.get();
  _components.push_back(std::move(owned));
  AttachComponent(c, DetectHooks<T>(), ExecutionOrderOf<T>(), ComponentTypeId<T>());
  return c;
}

template <class T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
