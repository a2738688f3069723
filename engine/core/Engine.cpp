/*
 * Drives the game loop and the lifetime of scene objects. Step advances the clocks, then runs the
 * per-frame hooks, suspended routines and timed calls, and only near its end frees destroyed
 * objects and swaps scenes. Refresh turns activation and enabled flags into Awake, OnEnable and
 * OnDisable; going live also lists a component for its per-frame hooks and queues its Start. Hooks
 * are game code that may create, disable or destroy objects at any point, so the code works from
 * swapped-out queues, weak Refs and flags set before the call. The order inside Step matters,
 * because later phases consume what earlier ones queued.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

// Behaviours that want one per-frame hook, kept sorted by (execution order, creation).
// Removal during a walk leaves a hole; additions wait in `pending` until the next walk, so
// a walk never sees its vector reallocate.
struct Engine::DispatchList {
  struct Entry {
    int order;
    uint64_t seq;
    Component* c;
    // Lower order runs first and ties go to the lower seq: (0, 7) comes before (0, 9), and both
    // come before (5, 1).
    bool operator<(const Entry& o) const { return order != o.order ? order < o.order : seq < o.seq; }
  };
  std::vector<Entry> entries, pending;
  bool holes = false;

  void Add(Component* c, int order) { pending.push_back({order, c->InstanceId(), c}); }
  // The order passed here must equal the one given to Add, since the binary search uses it as part
  // of the key. An entry added after the last Prepare is still in pending, so that list is tried
  // first and can be erased from directly.
  void Remove(Component* c, int order) {
    for (size_t i = 0; i < pending.size(); ++i)
      if (pending[i].c == c) {
        pending.erase(pending.begin() + static_cast<long>(i));
        return;
      }
    const Entry key{order, c->InstanceId(), c};
    auto it = std::lower_bound(entries.begin(), entries.end(), key);
    if (it != entries.end() && it->c == c) {
      // A hole keeps its order and seq, so the vector stays sorted and later searches still work.
      // Erasing here would shift entries under a walk in progress.
      it->c = nullptr;
      holes = true;
    }
  }
  // Must not run during a walk, since it moves entries. Only the new part is sorted and then
  // merged: entries with orders 0, 10 and pending 5, -1 become -1, 0, 5, 10.
  void Prepare() {
    if (holes) {
      entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.c; }), entries.end());
      holes = false;
    }
    if (!pending.empty()) {
      std::sort(pending.begin(), pending.end());
      const auto mid = static_cast<long>(entries.size());
      entries.insert(entries.end(), pending.begin(), pending.end());
      std::inplace_merge(entries.begin(), entries.begin() + mid, entries.end());
      pending.clear();
    }
  }
};

// Routine slots and the lists of what each suspended routine waits for.
struct Engine::Scheduler {
  // A slot is reused after its routine ends, so a handle or wait names it by index plus
  // generation. The executing count is above zero while the routine's code or its wait condition
  // is on the call stack, and the frame must not be destroyed during that time.
  struct Slot {
    Routine::Handle root;
    Component* owner = nullptr;
    uint32_t generation = 1;
    int executing = 0;
    bool used = false;
    bool stopRequested = false;
  };
  // A waiting entry is not removed when its routine stops. Its generation no longer matches then,
  // and Process drops it on its next pass.
  struct Wait {
    uint32_t slot, generation;
    Routine::Handle h;
    // Scaled and real waits hold an absolute time here; next-frame and condition waits hold the
    // number of the frame that registered them.
    double deadline;
    const std::function<bool()>* until;
  };
  struct Invoke {
    // A weak reference: once the owner is gone, Step drops the call instead of running it.
    Ref<Component> owner;
    std::function<void()> fn;
    double deadline;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  // The last vector, work, is scratch space shared by the Process passes, so one pass must finish
  // before another starts.
  std::vector<Wait> scaled, real, nextFrame, endOfFrame, until, work;
  std::vector<Invoke> invokes, invokeWork;

  bool Valid(uint32_t slot, uint32_t gen) const {
    return slot < slots.size() && slots[slot].used && slots[slot].generation == gen && !slots[slot].stopRequested;
  }
  // The handle is copied and the slot fully released before the frame is destroyed, because
  // destructors of the routine's locals may start a routine that takes this slot or grows the
  // vector.
  void Free(uint32_t slot) {
    Slot& s = slots[slot];
    Routine::Handle h = s.root;
    s.used = false;
    s.root = nullptr;
    s.owner = nullptr;
    s.stopRequested = false;
    // The new generation makes old handles and waits stale. Zero is skipped on wrap-around, so a
    // slot never carries generation 0.
    if (++s.generation == 0) s.generation = 1;
    freeSlots.push_back(slot);
    if (h) h.destroy();  // runs the locals' destructors; the slot is already released
  }
  // A stop requested while the routine runs is only noted, and the frame is freed here once the
  // outermost resume has returned. Completion is judged by the slot's root, not by the handle that
  // was resumed.
  void Resume(uint32_t slot, std::coroutine_handle<> h) {
    slots[slot].executing++;
    h.resume();
    Slot& s = slots[slot];  // the vector may have grown meanwhile
    if (--s.executing == 0 && (s.stopRequested || s.root.done())) Free(slot);
  }
  template <class Ready>
  void Process(std::vector<Wait>& list, Ready ready) {
    if (list.empty()) return;  // keeps the big buffers with the lists that use them
    // Waits registered by the routines resumed below go into the emptied list and are not seen by
    // this pass. With deadlines 1, 2 and 3 at time 2, the first two resume and the third is put
    // back.
    work.swap(list);
    for (const Wait& w : work) {
      if (!Valid(w.slot, w.generation)) continue;
      // A WaitUntil condition is game code: it may stop this very routine, whose frame
      // (holding the condition) must outlive the call.
      slots[w.slot].executing++;
      const bool go = ready(w);
      if (--slots[w.slot].executing == 0 && slots[w.slot].stopRequested) {
        Free(w.slot);
        continue;
      }
      if (go) Resume(w.slot, w.h);
      else list.push_back(w);
    }
    work.clear();
  }
};

Engine::Engine()
    : _update(std::make_unique<DispatchList>()),
      _fixedUpdate(std::make_unique<DispatchList>()),
      _lateUpdate(std::make_unique<DispatchList>()),
      _scheduler(std::make_unique<Scheduler>()) {
  // Set before the registered resets run, so they already see the new engine as current.
  current = this;
  Time::Reset();
  Input::Reset();
  for (void (*reset)() : StaticResets()) reset();
}

std::vector<void (*)()>& Engine::StaticResets() {
  // A function-local static is built on first use, so resets can be registered from static
  // initialisers in other source files whatever their order.
  static std::vector<void (*)()> resets;
  return resets;
}

void Engine::AddStaticReset(void (*reset)()) { StaticResets().push_back(reset); }

Engine::~Engine() {
  // Every object is torn down with its hooks (OnDisable, OnDestroy) before the modules go.
  for (auto& o : _objects) o->_persistent = false;
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (!o->transform()->parent()) roots.push_back(o.get());
  // Without a delay Destroy only queues, so the objects stay in place until ProcessDestroyQueue.
  // Children need no call of their own, as they go with their root.
  for (GameObject* g : roots) Destroy(g);
  ProcessDestroyQueue();
  _objects.clear();
  // A coroutine handle doesn't own its frame, so routines still held by a slot have to be
  // destroyed by hand.
  for (auto& s : _scheduler->slots)
    if (s.used && s.root) s.root.destroy();
  while (!_modules.empty()) _modules.pop_back();
  // Another engine may have become current since this one was built; its pointer must stay.
  if (current == this) current = nullptr;
}

// ---------------------------------------------------------------- the frame

void Engine::Step(double dt) {
  Time::frameCount++;
  Time::unscaledDeltaTime = static_cast<float>(dt);
  Time::unscaledTimeAsDouble += dt;
  // With a maximum of 0.1 and a time scale of 2, a stall of 0.5 is capped to 0.1, doubled to 0.2
  // and capped to 0.1 again. The unscaled clock still advances by the full 0.5.
  const double capped = std::min<double>(dt, Time::maximumDeltaTime);
  // The cap holds for the scaled step too, or fast-forward would undo the stall guard.
  Time::deltaTime = static_cast<float>(std::min<double>(capped * Time::timeScale, Time::maximumDeltaTime));
  Time::timeAsDouble += Time::deltaTime;

  // 1. input
  Input::NewFrame();
  for (auto& m : _modules) m->BeginFrame();

  // 2. fixed steps
  _fixedAccumulator += Time::deltaTime;
  const double fdt = Time::fixedDeltaTime;
  // A step of zero would never drain the accumulator and the loop below would not end.
  if (fdt > 0) {
    // The remainder carries over: a frame of 0.05 with a step of 0.02 runs two steps and keeps
    // 0.01. The small tolerance stops rounding error from pushing a step that is due into the next
    // frame.
    while (_fixedAccumulator >= fdt - 1e-9) {
      _fixedAccumulator -= fdt;
      Time::fixedTimeAsDouble += fdt;
      const float frameDelta = Time::deltaTime;
      // FixedUpdate code that reads deltaTime gets the fixed step; the frame's own value is put
      // back afterwards for Update.
      Time::deltaTime = Time::fixedDeltaTime;
      Time::inFixedTimeStep = true;
      // Repeated for each step, because RunHook skips components that haven't started, and an
      // earlier step may have created some.
      FlushStarts();
      RunHook(*_fixedUpdate, &Component::FixedUpdate);
      for (auto& m : _modules) m->FixedStep(Time::fixedDeltaTime);
      Time::inFixedTimeStep = false;
      Time::deltaTime = frameDelta;
    }
  }

  // 3. update
  FlushStarts();
  RunHook(*_update, &Component::Update);

  // 4. routines, invokes, delayed destroys; then LateUpdate
  Scheduler& s = *_scheduler;
  const double now = Time::timeAsDouble, realNow = Time::unscaledTimeAsDouble;
  s.Process(s.scaled, [now](const Scheduler::Wait& w) { return now >= w.deadline; });
  s.Process(s.real, [realNow](const Scheduler::Wait& w) { return realNow >= w.deadline; });
  // Frame waits registered during this frame (even in the passes above) wait for the next one.
  const double frame = static_cast<double>(Time::frameCount);
  // A wait registered in frame 10 stores 10, so it fails 10 < 10 in that frame and resumes in
  // frame 11.
  s.Process(s.nextFrame, [frame](const Scheduler::Wait& w) { return w.deadline < frame; });
  // The frame test comes first, so the condition isn't called in the frame that registered it.
  s.Process(s.until, [frame](const Scheduler::Wait& w) { return w.deadline < frame && (*w.until)(); });
  if (!s.invokes.empty()) {
    // Calls added by an invoked function land in the emptied list and wait for the next frame at
    // the earliest, even with a delay of zero.
    s.invokeWork.swap(s.invokes);
    for (auto& inv : s.invokeWork) {
      if (!inv.owner) continue;
      if (now >= inv.deadline) inv.fn();
      else s.invokes.push_back(std::move(inv));
    }
    s.invokeWork.clear();
  }
  if (!_delayedDestroys.empty()) {
    for (size_t i = 0; i < _delayedDestroys.size();) {
      // The index stays put after an erase, because the next entry has moved into its place. An
      // entry whose object is already gone is just dropped.
      if (now >= _delayedDestroys[i].deadline) {
        if (GameObject* g = _delayedDestroys[i].object.Get()) Destroy(g);
        _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  RunHook(*_lateUpdate, &Component::LateUpdate);

  // 5. render
  for (auto& m : _modules) m->Render();

  // 6. end of frame
  s.Process(s.endOfFrame, [](const Scheduler::Wait&) { return true; });
  // Runs after the end-of-frame routines so that what they destroy goes in this same frame, and
  // before the scene load so that the old scene's queue is settled first.
  ProcessDestroyQueue();
  ProcessSceneLoad();
  for (auto& m : _modules) m->EndFrame();
}

void Engine::FlushStarts() {
  // Start may create objects whose Start is due too; a bound keeps a runaway chain finite.
  for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
    // Swapping lets Start queue more components while this batch is walked. Whatever is left after
    // the last round stays queued for the next flush.
    _startBatch.swap(_startQueue);
    for (auto& ref : _startBatch) {
      Component* c = ref.Get();
      // A component disabled and enabled again before its Start is queued twice, and the _started
      // test makes the second entry harmless. One that is not live is dropped here; Refresh queues
      // it again when it next goes live.
      if (!c || !c->_live || c->_started || c->_destroyRequested || c->_gameObject->isDestroying()) continue;
      c->_started = true;
      c->Start();
    }
    _startBatch.clear();
  }
}

void Engine::RunHook(DispatchList& list, void (Component::*hook)()) {
  list.Prepare();
  auto& entries = list.entries;
  // The length is fixed up front and entries are re-read by index, so a component removed by an
  // earlier hook shows up as null and one added meanwhile waits for the next Prepare.
  for (size_t i = 0, n = entries.size(); i < n; ++i) {
    Component* c = entries[i].c;
    if (c && c->_started) (c->*hook)();
  }
}

// ---------------------------------------------------------------- objects and hooks

GameObject* Engine::CreateObject(std::string_view name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* g = owned.get();
  // The object's position in _objects, which lets FreeTree remove it without a search. It must be
  // kept up to date whenever objects move in that vector.
  g->_index = _objects.size();
  _objects.push_back(std::move(owned));
  if (_constructionDepth > 0) {
    // While this flag is set, PropagateActive still works out activation but calls no hooks;
    // EndConstruction makes up for them.
    g->_constructing = true;
    _constructed.push_back(g);
  }
  if (parent) g->_transform.SetParent(parent, false);
  // Does nothing if the activation already matches, so it does no harm if parenting has brought it
  // up to date.
  PropagateActive(g);
  return g;
}

void Engine::BeginConstruction() { ++_constructionDepth; }

// Calls nest and only the outermost one acts. The flags are cleared for the whole batch before the
// first hook runs, so an Awake that reaches another new object finds it out of construction too.
// Refs are held because a hook may cause an object to be freed.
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
    // Indexed rather than range-based, since a hook may add components and make the vector
    // reallocate.
    for (size_t i = 0; i < g->_components.size(); ++i) Refresh(g->_components[i].get());
  }
}

// The object, hook mask and order must be in place before Refresh, which may list the component
// and call Awake and OnEnable before this returns.
void Engine::AttachComponent(GameObject* g, Component* c, uint32_t hooks, int order) {
  c->_gameObject = g;
  c->_hooks = hooks;
  c->_order = order;
  Refresh(c);
}

// The mask and order must not change while the component is listed, because Unlist uses them to
// find its entries again.
void Engine::List(Component* c) {
  if (c->_hooks & Component::kUpdate) _update->Add(c, c->_order);
  if (c->_hooks & Component::kFixedUpdate) _fixedUpdate->Add(c, c->_order);
  if (c->_hooks & Component::kLateUpdate) _lateUpdate->Add(c, c->_order);
}

void Engine::Unlist(Component* c) {
  if (c->_hooks & Component::kUpdate) _update->Remove(c, c->_order);
  if (c->_hooks & Component::kFixedUpdate) _fixedUpdate->Remove(c, c->_order);
  if (c->_hooks & Component::kLateUpdate) _lateUpdate->Remove(c, c->_order);
}

// Brings one component's lifecycle in line with its object's activation and its enabled
// flag. Safe to re-enter from inside the hooks it calls.
void Engine::Refresh(Component* c) {
  GameObject* g = c->_gameObject;
  if (g->_constructing || g->_dying) return;
  // Awake depends only on the object being active, so a disabled component gets it too. The flag
  // is set before the call so that a nested Refresh doesn't repeat it.
  if (g->_activeInHierarchy && !c->_awoken) {
    c->_awoken = true;
    c->Awake();
  }
  // Read after Awake, which may have changed the flags. If Awake disables its own component, want
  // is false here and OnEnable isn't called.
  const bool want = g->_activeInHierarchy && c->_enabled && !g->_dying;
  if (want && !c->_live) {
    c->_live = true;
    // Live state and listing are complete before OnEnable runs, so a hook that disables its own
    // component is undone correctly by the nested Refresh.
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
  // Children depend on this object only through this flag, so an unchanged value means the subtree
  // needs no visit. Switching an object on under an inactive parent ends here.
  if (now == g->_activeInHierarchy) return;
  g->_activeInHierarchy = now;
  if (!g->_constructing) {
    // Deactivating an object stops its routines, whereas disabling a single component does not.
    // Pending invokes survive both.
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
  // Without an object the flag is only stored; AttachComponent's Refresh applies it later.
  if (c->_gameObject) Refresh(c);
}

void Engine::OnParentChanged(GameObject* g) { PropagateActive(g); }

void Engine::DontDestroyOnLoad(GameObject* g) {
  if (!g) return;
  // The mark goes on the root because LoadSceneNow tests only roots, so the whole tree above and
  // below the object is kept.
  g->_transform.root()->gameObject()->_persistent = true;
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject* g, float delay) {
  if (!g) return;
  if (delay > 0.0f) {
    // The delay counts scaled time: asked for at 10 with a delay of 2, the object goes in the
    // first frame whose time reaches 12, and not while the time scale is 0.
    _delayedDestroys.push_back({Ref<GameObject>(g), Time::timeAsDouble + delay});
    return;
  }
  // Marks the root only: the tree goes as it stands at the end of the frame, and
  // isDestroying() looks up the parents.
  g->_destroyRequested = true;
  // The same object may be queued twice; ProcessDestroyQueue skips an entry that is dying or
  // already freed.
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

// Runs the hooks for a tree but frees nothing, so objects can still reach each other from
// OnDestroy. The visited objects are added to torn for the caller to free.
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
    // From here on Refresh ignores the object and StartRoutine refuses it, so later hooks can't
    // bring its components back to life.
    g->_dying = true;
    g->_destroyRequested = true;  // also for objects a hook attached to the tree
  }
  for (auto& r : tree) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      // OnDestroy pairs with Awake: a component whose object was never active gets neither.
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
    // Leaving the parent's list is also what ends the loop above when this call was made for a
    // child.
    auto& s = const_cast<std::vector<Transform*>&>(p->children());
    s.erase(std::remove(s.begin(), s.end(), &g->_transform), s.end());
  }
  for (auto& c : g->_components) {
    if (c->_live) Unlist(c.get());  // torn down already; belt and braces
    c->StopAllRoutines();
  }
  const size_t i = g->_index;
  // The last object fills the gap: freeing index 1 of 5 moves the object at 4 to slot 1 and
  // updates its index. Removal is cheap, but _objects doesn't keep creation order.
  if (i != _objects.size() - 1) {
    std::swap(_objects[i], _objects.back());
    _objects[i]->_index = i;
  }
  _objects.pop_back();
}

void Engine::ProcessDestroyQueue() {
  // Hooks run below may queue further destroys, which get another round before this returns.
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
      // Copied first, because TearDown runs hooks that may change the list of children.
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
    // Taken after the trees are freed, so a component that went with its object resolves to null
    // and isn't handled twice.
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

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner->_gameObject || !owner->_gameObject->_activeInHierarchy || owner->_gameObject->_dying) {
    Log::Warning("Routine couldn't be started because the game object '" +
                 (owner->_gameObject ? owner->_gameObject->name : std::string("?")) + "' is inactive");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Scheduler& s = *_scheduler;
  uint32_t idx;
  if (s.freeSlots.empty()) {
    idx = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  } else {
    idx = s.freeSlots.back();
    s.freeSlots.pop_back();
  }
  Scheduler::Slot& slot = s.slots[idx];
  slot.root = h;
  slot.owner = owner;
  slot.used = true;
  slot.stopRequested = false;
  slot.executing = 0;
  // AddWait reads these back from the promise to tag each wait, so they must be set before the
  // first resume.
  h.promise().slot = idx;
  h.promise().generation = slot.generation;
  RoutineHandle handle{idx, slot.generation};
  auto& mine = owner->_routines;
  // Finished handles are pruned on each start, which keeps the owner's list from growing without
  // end. The new one is added before the resume so that StopAllRoutines called from the routine
  // itself finds it.
  mine.erase(std::remove_if(mine.begin(), mine.end(), [this](RoutineHandle r) { return !IsRunning(r); }), mine.end());
  mine.push_back(handle);
  s.Resume(idx, h);
  return handle;
}

// Turns false as soon as a stop is requested, even if the routine is still on the call stack.
bool Engine::IsRunning(RoutineHandle r) const { return _scheduler->Valid(r.slot, r.generation); }

void Engine::StopRoutine(RoutineHandle r) {
  Scheduler& s = *_scheduler;
  if (!s.Valid(r.slot, r.generation)) return;
  s.slots[r.slot].stopRequested = true;
  // A routine that is executing can't be destroyed under itself; Resume or Process frees it once
  // it is off the stack.
  if (s.slots[r.slot].executing == 0) s.Free(r.slot);
}

// The deadline is an absolute time, and end-of-frame waits ignore it. The condition is kept as a
// pointer and must live as long as the wait; Process checks the slot before calling it.
void Engine::AddWait(WaitKind kind, Routine::Handle h, double deadline, const std::function<bool()>* until) {
  Scheduler& s = *_scheduler;
  // Frame-based waits keep the frame they were registered in.
  if (kind == WaitKind::NextFrame || kind == WaitKind::Until) deadline = static_cast<double>(Time::frameCount);
  const Scheduler::Wait w{h.promise().slot, h.promise().generation, h, deadline, until};
  switch (kind) {
    case WaitKind::Scaled: s.scaled.push_back(w); break;
    case WaitKind::Real: s.real.push_back(w); break;
    case WaitKind::NextFrame: s.nextFrame.push_back(w); break;
    case WaitKind::EndOfFrame: s.endOfFrame.push_back(w); break;
    case WaitKind::Until: s.until.push_back(w); break;
  }
}

void Engine::AddInvoke(Component* owner, std::function<void()> fn, float seconds) {
  _scheduler->invokes.push_back({Ref<Component>(owner), std::move(fn), Time::timeAsDouble + seconds});
}

void Engine::CancelInvokes(Component* owner) {
  auto& v = _scheduler->invokes;
  v.erase(std::remove_if(v.begin(), v.end(), [owner](const Scheduler::Invoke& i) { return i.owner.Get() == owner; }), v.end());
  // Called from an invoked method: the calls still waiting in this frame's pass go too.
  for (auto& i : _scheduler->invokeWork)
    if (i.owner.Get() == owner) i.owner.Reset();
}

// ---------------------------------------------------------------- scenes

namespace {
struct SceneRegistry {
  std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
  // The pointer is into the vector, so registering another scene can invalidate it.
  const SceneManager::Builder* Find(std::string_view n) const {
    for (auto& s : scenes)
      if (s.first == n) return &s.second;
    return nullptr;
  }
};
SceneRegistry& Scenes() {
  static SceneRegistry r;
  return r;
}
}  // namespace

void SceneManager::RegisterScene(std::string_view name, Builder builder) {
  for (auto& s : Scenes().scenes)
    if (s.first == name) {
      // A repeated name replaces the earlier builder instead of adding a second entry.
      s.second = std::move(builder);
      return;
    }
  Scenes().scenes.emplace_back(std::string(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return Scenes().Find(name) != nullptr; }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::current->LoadSceneAsync(name);
}
Scene SceneManager::GetActiveScene() { return {Engine::current ? Engine::current->activeSceneName() : std::string()}; }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!SceneManager::HasScene(name)) {
    Log::Error("Scene '" + op->sceneName + "' couldn't be loaded because it has not been added to the build");
    op->isValid = false;
    return op;
  }
  // Only queued here; ProcessSceneLoad does the work at the end of a frame. An unknown name is
  // never queued, so its completed event isn't raised.
  _pendingLoads.push_back(op);
  return op;
}

bool Engine::LoadSceneNow(std::string_view name) {
  const SceneManager::Builder* builder = Scenes().Find(name);
  if (!builder) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build");
    return false;
  }
  for (auto& m : _modules) m->SceneUnloading();
  // OnDestroy hooks may spawn objects (loot, effects) that belong to the old scene too;
  // a few rounds clear those, and a bound keeps a hook that always spawns from hanging.
  for (int round = 0; round < 8; ++round) {
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
      if (!o->_transform.parent() && !o->_persistent) roots.push_back(o.get());
    if (roots.empty()) break;
    for (GameObject* g : roots) Destroy(g);
    ProcessDestroyQueue();
  }
  // Timed destroys of the objects that survive the load stay due.
  std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });
  _sceneName = std::string(name);
  const SceneManager::Builder build = *builder;  // the builder may register scenes
  // The builder runs as one construction, so the objects it creates exist before the first Awake
  // among them. The scene name is already the new one when those hooks run.
  BeginConstruction();
  build();
  EndConstruction();
  ProcessDestroyQueue();  // objects that destroyed themselves in Awake
  for (auto& m : _modules) m->SceneLoaded();
  SceneManager::sceneLoaded.Raise(_sceneName);
  return true;
}

void Engine::ProcessSceneLoad() {
  if (_pendingLoads.empty()) return;
  std::shared_ptr<AsyncOperation> op = _pendingLoads.front();
  // One load is handled per frame, oldest first. The entry leaves the queue before loading, so
  // requests made by the new scene's hooks line up behind it, and the local pointer keeps the
  // operation alive if the caller dropped theirs.
  _pendingLoads.erase(_pendingLoads.begin());
  if (!LoadSceneNow(op->sceneName)) return;
  // Set before the event so that listeners see a finished operation.
  op->isDone = true;
  op->completed.Raise(*op);
}

// ---------------------------------------------------------------- state dump

nlohmann::json Engine::DumpState() {
  nlohmann::json j;
  j["scene"] = _sceneName;
  j["frame"] = Time::frameCount;
  j["time"] = Time::timeAsDouble;
  j["unscaledTime"] = Time::unscaledTimeAsDouble;
  j["timeScale"] = Time::timeScale;
  j["objects"] = _objects.size();
  j["log"] = {{"info", Log::Count(LogLevel::Info)},
              {"warning", Log::Count(LogLevel::Warning)},
              {"error", Log::Count(LogLevel::Error)}};
  for (auto& m : _modules) m->Dump(j);
  StateDump::Fill(j);
  return j;
}

// ---------------------------------------------------------------- component and object glue

Component::~Component() = default;
// This and the next two accessors need an attached object, so they can be used from Awake on but
// not in a component's constructor.
Transform* Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name; }
bool Component::CompareTag(std::string_view t) const { return _gameObject->tag == t; }
void Component::SetEnabled(bool v) { Engine::current->SetEnabled(this, v); }
RoutineHandle Component::StartRoutine(Routine r) { return Engine::current->StartRoutine(this, std::move(r)); }
void Component::StopRoutine(RoutineHandle h) { Engine::current->StopRoutine(h); }
void Component::StopAllRoutines() {
  std::vector<RoutineHandle> mine;
  // The list is emptied first, because stopping a routine runs destructors of its locals, which
  // may start another and change the list. One started that way is not stopped here.
  mine.swap(_routines);
  for (RoutineHandle h : mine) Engine::current->StopRoutine(h);
}
void Component::InvokeAfter(std::function<void()> fn, float seconds) {
  Engine::current->AddInvoke(this, std::move(fn), seconds);
}
void Component::CancelInvoke() { Engine::current->CancelInvokes(this); }

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  return Engine::current->CreateObject(name, parent);
}
// A linear search over active objects. With duplicate names the first in _objects wins, which need
// not be the oldest, as FreeTree reorders that vector.
GameObject* GameObject::Find(std::string_view name) {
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
// Reaches the present descendants, inactive ones included; a child attached later keeps its own
// layer.
void GameObject::SetLayerRecursively(int newLayer) {
  layer = newLayer;
  for (Transform* t : _transform.children()) t->gameObject()->SetLayerRecursively(newLayer);
}
void GameObject::AttachComponent(Component* c, uint32_t hooks, int order) {
  Engine::current->AttachComponent(this, c, hooks, order);
}

}  // namespace engine
