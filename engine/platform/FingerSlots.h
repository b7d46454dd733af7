#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Gives each finger a host reports (by its own id) a small touch number, 1 and up, for as
// long as it is down; 0 stays the mouse's. Ten fingers at most: more are ignored.
class FingerSlots {
 public:
  static constexpr int Count = 10;
  // The finger's touch number, claiming a free one when `claim`; -1 when it has none.
  int Slot(int64_t fingerId, bool claim) {
    for (size_t i = 0; i < _ids.size(); ++i) {
      if (_used[i] && _ids[i] == fingerId) return static_cast<int>(i) + 1;
    }
    if (!claim) return -1;
    for (size_t i = 0; i < _ids.size(); ++i) {
      if (!_used[i]) {
        _used[i] = true;
        _ids[i] = fingerId;
        return static_cast<int>(i) + 1;
      }
    }
    return -1;
  }
  void Release(int slot) {
    if (slot >= 1 && slot <= Count) _used[static_cast<size_t>(slot - 1)] = false;
  }
  bool AnyDown() const {
    for (bool u : _used) {
      if (u) return true;
    }
    return false;
  }

 private:
  std::array<int64_t, Count> _ids{};
  std::array<bool, Count> _used{};
};

}  // namespace engine
