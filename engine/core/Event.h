#pragma once
// A static event: listeners are added and removed by owner and method, and all of them are
// called on Raise. Adding or removing during a raise is safe: a listener removed during a
// raise is not called if it has not been reached yet; one added during a raise is first
// called on the next raise.
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <functional>

namespace engine {

template <class... Args>
class Event {
 public:
  template <class C>
  void Add(C* owner, void (C::*method)(Args...)) {
    Key k = MakeKey(owner, method);
    _entries.push_back({k, [owner, method](Args... a) { (owner->*method)(a...); }, true});
  }
  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    Key k = MakeKey(owner, method);
    for (Entry& e : _entries)
      if (e.alive && e.key == k) {
        Kill(e);
        break;
      }
    Tidy();
  }
  // A free listener, removed with RemoveAll(owner).
  void Add(const void* owner, std::function<void(Args...)> fn) {
    Key k{};
    k.owner = owner;
    k.method.fill(0xFF);
    _entries.push_back({k, std::move(fn), true});
  }
  void RemoveAll(const void* owner) {
    for (Entry& e : _entries)
      if (e.alive && e.key.owner == owner) Kill(e);
    Tidy();
  }
  void Clear() {
    for (Entry& e : _entries) Kill(e);
    Tidy();
  }

  void Raise(Args... args) {
    ++_depth;
    const size_t n = _entries.size();  // those added during the raise wait for the next one
    for (size_t i = 0; i < n; ++i) {
      if (!_entries[i].alive) continue;
      _entries[i].fn(args...);  // a deque: entries added meanwhile never move this one
    }
    if (--_depth == 0 && _dead) Compact();
  }

  size_t Count() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.alive; }));
  }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    bool operator==(const Key& o) const { return owner == o.owner && method == o.method; }
  };
  struct Entry {
    Key key;
    std::function<void(Args...)> fn;
    bool alive;
  };
  template <class C, class M>
  static Key MakeKey(C* owner, M method) {
    static_assert(sizeof(M) <= 16, "member pointer too large for an event key");
    Key k;
    k.owner = owner;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  // Marks only: compacting inside the callers' loops would move entries under them.
  void Kill(Entry& e) {
    e.alive = false;
    _dead = true;
  }
  void Tidy() {
    if (_depth == 0 && _dead) Compact();
  }
  void Compact() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.alive; }), _entries.end());
    _dead = false;
  }

  std::deque<Entry> _entries;
  int _depth = 0;
  bool _dead = false;
};

}  // namespace engine
