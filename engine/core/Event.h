#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

// Multicast callback list. Callbacks run in subscription order. A callback added during
// an invocation first runs on the next one; one removed during an invocation is not
// called if it has not run yet. Subscriptions made with (object, member function) can be
// removed by the same pair, like any other by the token Subscribe returned.
// The list a running callback sits in never grows under it: additions made during an
// invocation wait in a side list until the outermost invocation ends.
template <class... Args>
class Event {
 public:
  using Token = uint64_t;

  Event() = default;
  // Copying a component copies its authored fields, never who listens to it.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  Token Subscribe(std::function<void(Args...)> fn) { return Add(std::move(fn), {}); }

  template <class C>
  Token Subscribe(C* obj, void (C::*method)(Args...)) {
    return Add([obj, method](Args... a) { (obj->*method)(a...); }, MakeKey(obj, method));
  }

  // Removes the most recent matching subscription, like removing a delegate.
  template <class C>
  void Unsubscribe(C* obj, void (C::*method)(Args...)) {
    Key key = MakeKey(obj, method);
    for (auto* list : {&_added, &_entries}) {
      for (size_t i = list->size(); i-- > 0;) {
        if ((*list)[i].alive && (*list)[i].key == key) {
          Kill(*list, i);
          return;
        }
      }
    }
  }

  void Unsubscribe(Token token) {
    for (auto* list : {&_entries, &_added}) {
      for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].alive && (*list)[i].token == token) {
          Kill(*list, i);
          return;
        }
      }
    }
  }

  void Invoke(Args... args) {
    if (_live == 0) return;
    ++_depth;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (_entries[i].alive) _entries[i].fn(args...);
    }
    if (--_depth == 0) Settle();
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() {
    if (_depth > 0) {
      for (Entry& e : _entries) e.alive = false;
      _dead = true;
    } else {
      _entries.clear();
    }
    _added.clear();
    _live = 0;
  }
  bool Empty() const { return _live == 0; }
  size_t Count() const { return _live; }

 private:
  struct Key {
    const void* obj = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const Key& o) const {
      return obj != nullptr && obj == o.obj && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  struct Entry {
    std::function<void(Args...)> fn;
    Key key;
    Token token;
    bool alive;
  };

  template <class C, class M>
  static Key MakeKey(C* obj, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method));
    Key k;
    k.obj = obj;
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }

  Token Add(std::function<void(Args...)> fn, Key key) {
    Token t = ++_nextToken;
    (_depth > 0 ? _added : _entries).push_back(Entry{std::move(fn), key, t, true});
    ++_live;
    return t;
  }

  void Kill(std::vector<Entry>& list, size_t i) {
    list[i].alive = false;
    --_live;
    if (_depth > 0) {
      _dead = true;
    } else {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  // Runs once no invocation is under way: drops the removed, appends the added.
  void Settle() {
    if (_dead) {
      std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
      _dead = false;
    }
    if (_added.empty()) return;
    for (Entry& e : _added) {
      if (e.alive) _entries.push_back(std::move(e));
    }
    _added.clear();
  }

  std::vector<Entry> _entries;
  std::vector<Entry> _added;
  size_t _live = 0;
  int _depth = 0;
  bool _dead = false;
  Token _nextToken = 0;
};

}  // namespace engine
