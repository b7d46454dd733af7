#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// A small map that enumerates its entries in slot order: a new entry takes the most
// recently vacated slot if there is one, otherwise a new slot after all others. The tray's
// answers (which bottle gets a tape, which bottles are on the tray) depend on this order.
// Lookups are linear; the maps it serves hold a handful of entries. Storage is reused, so
// a steady add and remove cycle does not allocate.
template <class K, class V>
class SlotOrderedMap {
 public:
  struct Entry {
    K key;
    V value;
  };

  size_t Count() const { return _count; }
  bool Empty() const { return _count == 0; }
  void Reserve(size_t n) {
    _slots.reserve(n);
    _free.reserve(n);
  }
  void Clear() {
    _slots.clear();
    _free.clear();
    _count = 0;
  }

  bool Contains(const K& key) const { return Find(key) != nullptr; }
  V* Find(const K& key) {
    for (Slot& s : _slots) {
      if (s.used && s.entry.key == key) return &s.entry.value;
    }
    return nullptr;
  }
  const V* Find(const K& key) const { return const_cast<SlotOrderedMap*>(this)->Find(key); }

  // False (and nothing changes) when the key is already there.
  bool Add(K key, V value) {
    if (Contains(key)) return false;
    if (!_free.empty()) {
      Slot& s = _slots[_free.back()];
      _free.pop_back();
      s.entry = Entry{std::move(key), std::move(value)};
      s.used = true;
    } else {
      _slots.push_back(Slot{Entry{std::move(key), std::move(value)}, true});
    }
    ++_count;
    return true;
  }
  bool Remove(const K& key) {
    for (size_t i = 0; i < _slots.size(); ++i) {
      if (_slots[i].used && _slots[i].entry.key == key) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }
  // Removes the first entry, in slot order, whose value matches.
  template <class Pred>
  bool RemoveFirstWhere(Pred pred) {
    for (size_t i = 0; i < _slots.size(); ++i) {
      if (_slots[i].used && pred(_slots[i].entry)) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }

  // Calls fn(entry) for every entry in slot order.
  template <class Fn>
  void ForEach(Fn fn) const {
    for (const Slot& s : _slots) {
      if (s.used) fn(s.entry);
    }
  }

 private:
  struct Slot {
    Entry entry;
    bool used = false;
  };
  void RemoveAt(size_t i) {
    _slots[i].used = false;
    _slots[i].entry = Entry{};  // let go of what the entry held
    _free.push_back(i);
    --_count;
  }

  std::vector<Slot> _slots;
  std::vector<size_t> _free;  // vacated slots, the most recent last
  size_t _count = 0;
};

}  // namespace game
