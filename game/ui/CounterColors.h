#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Color.h"

namespace game {

// The colour a counter's number takes from its threshold table: the first entry at or
// above the value, the last one above every threshold, the last one while unlimited.
// Nothing is chosen from a table too small to tell values apart, and a transparent black
// entry means "keep the current colour".
class CounterColors {
 public:
  template <class Entry>
  static std::optional<engine::Color> Choose(std::vector<Entry> table, int Entry::*threshold,
                                             int value, bool unlimited) {
    std::stable_sort(table.begin(), table.end(), [threshold](const Entry& a, const Entry& b) {
      return a.*threshold < b.*threshold;
    });
    const Entry* chosen = nullptr;
    if (unlimited) {
      if (!table.empty()) chosen = &table.back();
    } else if (table.size() >= 2) {
      auto it = std::find_if(table.begin(), table.end(),
                             [&](const Entry& e) { return e.*threshold >= value; });
      chosen = it != table.end() ? &*it : &table.back();
    }
    if (!chosen || chosen->Color == engine::Color::Clear()) return std::nullopt;
    return chosen->Color;
  }

  // The entry with the largest threshold (the normal colour), if any.
  template <class Entry>
  static std::optional<engine::Color> Last(const std::vector<Entry>& table, int Entry::*threshold) {
    const Entry* last = nullptr;
    for (const Entry& e : table) {
      if (!last || e.*threshold >= last->*threshold) last = &e;
    }
    if (!last) return std::nullopt;
    return last->Color;
  }
};

}  // namespace game
