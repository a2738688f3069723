#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/DispatchList.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------- objects and hooks

GameObject* Engine::CreateObject(std::string_view name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* g = owned.get();
  g->_index = _objects.size();
  _objects.push_back(std::move(owned));
  if (_constructionDepth > 0) {
    g->_constructing = true;
    _constructed.push_back(g);
  }
  if (parent) g->_transform.SetParent(parent, false);
  PropagateActive(g);
  return g;
}

void Engine::BeginConstruction() { ++_constructionDepth; }

void Engine::EndConstruction() {
  if (--_constructionDepth > 0) return;
  std::vector<GameObject*> built;
  built.swap(_constructed);
  std::vector<Ref<GameObject>> refs;
  refs.reserve(built.size());
  for (GameObject* g : built) {
    g->_constructing = false;
    refs.emplace_back(g);
  }
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->_components.size(); ++i) Refresh(g->_components[i].get());
  }
}

void Engine::AttachComponent(GameObject* g, Component* c, uint32_t hooks, int order, uint32_t typeId) {
  c->_gameObject = g;
  c->_hooks = hooks;
  c->_order = order;
  c->_typeId = typeId;
  _componentIndex.Add(c);
  Refresh(c);
}

// List and Unlist go with every change of `_live`: the index's live lists follow them.
void Engine::List(Component* c) {
  _componentIndex.SetLive(c, true);
  if (c->_hooks & Component::kUpdate) _update->Add(c, c->_order);
  if (c->_hooks & Component::kFixedUpdate) _fixedUpdate->Add(c, c->_order);
  if (c->_hooks & Component::kLateUpdate) _lateUpdate->Add(c, c->_order);
}

void Engine::Unlist(Component* c) {
  _componentIndex.SetLive(c, false);
  if (c->_hooks & Component::kUpdate) _update->Remove(c, c->_order);
  if (c->_hooks & Component::kFixedUpdate) _fixedUpdate->Remove(c, c->_order);
  if (c->_hooks & Component::kLateUpdate) _lateUpdate->Remove(c, c->_order);
}

// Brings one component's lifecycle in line with its object's activation and its enabled
// flag. Safe to re-enter from inside the hooks it calls.
void Engine::Refresh(Component* c) {
  GameObject* g = c->_gameObject;
  if (g->_constructing || g->_dying) return;
  if (g->_activeInHierarchy && !c->_awoken) {
    c->_awoken = true;
    c->Awake();
  }
  const bool want = g->_activeInHierarchy && c->_enabled && !g->_dying;
  if (want && !c->_live) {
    c->_live = true;
    List(c);
    if (!c->_started) _startQueue.emplace_back(c);
    c->OnEnable();
  } else if (!want && c->_live) {
    c->_live = false;
    Unlist(c);
    c->OnDisable();
  }
}

void Engine::PropagateActive(GameObject* g) {
  Transform* p = g->_transform.parent();
  const bool now = g->_activeSelf && (!p || p->gameObject()->_activeInHierarchy);
  if (now == g->_activeInHierarchy) return;
  g->_activeInHierarchy = now;
  if (!g->_constructing) {
    if (!now)
      for (auto& c : g->_components) c->StopAllRoutines();
    for (size_t i = 0; i < g->_components.size(); ++i) Refresh(g->_components[i].get());
  }
  // A hook may edit the tree: walk a copy and skip what left it.
  std::vector<Ref<GameObject>> kids;
  kids.reserve(g->_transform.children().size());
  for (Transform* t : g->_transform.children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (GameObject* child = k.Get(); child && child->_transform.parent() == &g->_transform) PropagateActive(child);
}

void Engine::SetActive(GameObject* g, bool active) {
  if (g->_activeSelf == active) return;
  g->_activeSelf = active;
  PropagateActive(g);
}

void Engine::SetEnabled(Component* c, bool enabled) {
  if (c->_enabled == enabled) return;
  c->_enabled = enabled;
  if (c->_gameObject) Refresh(c);
}

void Engine::OnParentChanged(GameObject* g) { PropagateActive(g); }

void Engine::DontDestroyOnLoad(GameObject* g) {
  if (!g) return;
  g->_transform.root()->gameObject()->_persistent = true;
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject* g, float delay) {
  if (!g) return;
  if (delay > 0.0f) {
    _delayedDestroys.push_back({Ref<GameObject>(g), Time::timeAsDouble + delay});
    return;
  }
  // Marks the root only: the tree goes as it stands at the end of the frame, and
  // isDestroying() looks up the parents.
  g->_destroyRequested = true;
  _destroyQueue.emplace_back(g);
}

void Engine::Destroy(Component* c) {
  if (!c || c->_destroyRequested) return;
  c->_destroyRequested = true;
  _componentDestroyQueue.emplace_back(c);
}

static void CollectTree(GameObject* g, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(g);
  for (Transform* t : g->transform()->children()) CollectTree(t->gameObject(), out);
}

void Engine::TearDown(GameObject* root, std::vector<Ref<GameObject>>& torn) {
  std::vector<Ref<GameObject>> tree;
  CollectTree(root, tree);
  torn.insert(torn.end(), tree.begin(), tree.end());
  // OnDisable for everything first, then OnDestroy, as a deactivation then a free.
  for (auto& r : tree) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      c->StopAllRoutines();
      CancelInvokes(c);
      if (c->_live) {
        c->_live = false;
        Unlist(c);
        c->OnDisable();
      }
    }
    g->_dying = true;
    g->_destroyRequested = true;  // also for objects a hook attached to the tree
  }
  for (auto& r : tree) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->_awoken) {
        c->_awoken = false;  // once
        c->OnDestroy();
      }
    }
  }
}

void Engine::FreeTree(GameObject* g) {
  while (!g->_transform.children().empty()) FreeTree(g->_transform.children().back()->gameObject());
  if (Transform* p = g->_transform.parent()) {
    auto& s = const_cast<std::vector<Transform*>&>(p->children());
    s.erase(std::remove(s.begin(), s.end(), &g->_transform), s.end());
  }
  for (auto& c : g->_components) {
    if (c->_live) Unlist(c.get());  // torn down already; belt and braces
    c->StopAllRoutines();
  }
  const size_t i = g->_index;
  if (i != _objects.size() - 1) {
    std::swap(_objects[i], _objects.back());
    _objects[i]->_index = i;
  }
  _objects.pop_back();
}

void Engine::ProcessDestroyQueue() {
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    std::vector<Ref<GameObject>> queue, torn;
    queue.swap(_destroyQueue);
    for (auto& r : queue)
      if (GameObject* g = r.Get(); g && !g->_dying) TearDown(g, torn);
    // The hooks may have attached objects below a dying one: they go with the tree, hooks
    // first. (An index walk: tearing them down appends to `torn`.)
    for (size_t i = 0; i < torn.size(); ++i) {
      GameObject* g = torn[i].Get();
      if (!g) continue;
      std::vector<Ref<GameObject>> fresh;
      for (Transform* t : g->_transform.children())
        if (!t->gameObject()->_dying) fresh.emplace_back(t->gameObject());
      for (auto& f : fresh)
        if (GameObject* x = f.Get(); x && !x->_dying) TearDown(x, torn);
    }
    // Free everything torn down, including what the hooks detached from a dying tree.
    for (auto& r : torn)
      if (GameObject* g = r.Get()) FreeTree(g);

    std::vector<Ref<Component>> comps;
    comps.swap(_componentDestroyQueue);
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c) continue;
      c->StopAllRoutines();
      CancelInvokes(c);
      if (c->_live) {
        c->_live = false;
        Unlist(c);
        c->OnDisable();
      }
      if (c->_awoken) {
        c->_awoken = false;
        c->OnDestroy();
      }
      // Its object is still active, so the hooks above could start routines or invokes,
      // or enable it again.
      c->StopAllRoutines();
      CancelInvokes(c);
      if (c->_live) {
        c->_live = false;
        Unlist(c);
      }
      auto& v = c->_gameObject->_components;
      v.erase(std::remove_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }), v.end());
    }
  }
}

}  // namespace engine
