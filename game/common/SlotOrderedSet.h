/*
 * Keeps each element as a key of a SlotOrderedMap with an empty value, so lookup, slot reuse and
 * order come from the map; Add returns false for a duplicate, Remove for an absent key.
 */
#pragma once
#include "game/common/SlotOrderedMap.h"

namespace game {

// A set with the slot order of SlotOrderedMap.
template <class K>
class SlotOrderedSet {
 public:
  size_t Count() const { return _map.Count(); }
  void Reserve(size_t n) { _map.Reserve(n); }
  void Clear() { _map.Clear(); }
  bool Contains(const K& key) const { return _map.Contains(key); }
  bool Add(K key) { return _map.Add(std::move(key), Unit{}); }
  bool Remove(const K& key) { return _map.Remove(key); }
  template <class Fn>
  void ForEach(Fn fn) const {
    _map.ForEach([&](const auto& e) { fn(e.key); });
  }

 private:
  struct Unit {};
  SlotOrderedMap<K, Unit> _map;
};

}  // namespace game
