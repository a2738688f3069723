/*
 * Passes object creation, activation and component attachment on to Engine::current, and answers
 * name and tag lookups by scanning that engine's object list. All of these need a current engine;
 * the recursive layer change walks only the transforms.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

// ---------------------------------------------------------------- object glue

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  return Engine::current->CreateObject(name, parent);
}
GameObject* GameObject::Find(std::string_view name) {
  // The scan follows list order, so of two active objects sharing a name the earlier one is
  // returned.
  for (auto& o : Engine::current->objects())
    if (o->_activeInHierarchy && o->name == name) return o.get();
  return nullptr;
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& o : Engine::current->objects())
    if (o->_activeInHierarchy && o->tag == tag) out.push_back(o.get());
  return out;
}
void GameObject::SetActive(bool active) { Engine::current->SetActive(this, active); }
void GameObject::SetLayerRecursively(int newLayer) {
  layer = newLayer;
  for (Transform* t : _transform.children()) t->gameObject()->SetLayerRecursively(newLayer);
}
void GameObject::AttachComponent(Component* c, uint32_t hooks, int order, uint32_t typeId) {
  Engine::current->AttachComponent(this, c, hooks, order, typeId);
}

}  // namespace engine
