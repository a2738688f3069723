#pragma once
// The live (active and enabled) components of one render type, kept by their OnEnable and
// OnDisable, so the render module visits them without walking every object in the scene.
// Removal swaps the last entry into the hole: O(1), order not kept.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  static const std::vector<T*>& items() { return _items; }
  static void Add(T* c, size_t& index) {
    index = _items.size();
    _items.push_back(c);
  }
  static void Remove(T* c, size_t& index) {
    if (index >= _items.size() || _items[index] != c) return;
    _items[index] = _items.back();
    _items[index]->_liveIndex = index;
    _items.pop_back();
    index = static_cast<size_t>(-1);
  }

 private:
  static inline std::vector<T*> _items;
};

}  // namespace engine
