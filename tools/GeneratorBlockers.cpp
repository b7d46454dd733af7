/*
 * Draws extra waiting links between bottles while keeping the new links from closing a loop. Links
 * copies the layout's own dependencies into a working graph and tests each proposed pair against
 * it with Waits. An accepted link enters both the working graph and the result, so later pairs are
 * judged with the earlier ones in place, while the caller gets the additions only. The draws come
 * from the caller's engine, so their number and order affect whatever it yields afterwards.
 */
#include "tools/GeneratorBlockers.h"

#include <algorithm>

namespace tools {

namespace {

// Whether `from` waits for `to`, directly or through other bottles.
bool Waits(const std::vector<std::vector<int>>& waits, int from, int to) {
  // A depth-first search with its own stack. Marking bottles as seen stops shared blockers from
  // being walked twice and lets the search end even if the graph holds a loop.
  std::vector<bool> seen(waits.size(), false);
  std::vector<int> stack = {from};
  while (!stack.empty()) {
    const int b = stack.back();
    stack.pop_back();
    for (int next : waits[static_cast<size_t>(b)]) {
      if (next == to) return true;
      if (!seen[static_cast<size_t>(next)]) {
        seen[static_cast<size_t>(next)] = true;
        stack.push_back(next);
      }
    }
  }
  return false;
}

}  // namespace

std::vector<std::vector<int>> GeneratorBlockers::Links(const LevelLayout& layout,
                                                       std::mt19937_64& random) const {
  const int n = static_cast<int>(layout.bottles.size());
  std::vector<std::vector<int>> waits(static_cast<size_t>(n)), added(static_cast<size_t>(n));
  for (int b = 0; b < n; ++b)
    waits[static_cast<size_t>(b)] = layout.bottles[static_cast<size_t>(b)].dependentOn;
  // A link that closes no loop and says something the board does not say already.
  const auto fits = [&](int waiter, int blocker) {
    // With 2 waiting for 1 and 1 for 0, the link 0 to 2 is refused because it closes a loop, and 2
    // to 0 because it is already implied.
    return waiter != blocker && !Waits(waits, blocker, waiter) && !Waits(waits, waiter, blocker);
  };
  const auto link = [&](int waiter, int blocker) {
    waits[static_cast<size_t>(waiter)].push_back(blocker);
    added[static_cast<size_t>(waiter)].push_back(blocker);
  };
  int made = 0;
  if (pattern == "chain") {
    for (const auto& platform : layout.layerBottles) {
      if (platform.empty()) continue;
      // Layers run bottom first, so the last is the top one. It is copied because the order is
      // changed below.
      std::vector<int> top = platform.back();
      std::sort(top.begin(), top.end(), [&](int a, int b) {
        const auto& pa = layout.bottles[static_cast<size_t>(a)].localPosition;
        const auto& pb = layout.bottles[static_cast<size_t>(b)].localPosition;
        return pa.x != pb.x ? pa.x < pb.x : pa.z < pb.z;
      });
      // The coin is tossed for every platform that has layers, even when no links are left to
      // make.
      if (std::uniform_int_distribution<int>(0, 1)(random) == 1)
        std::reverse(top.begin(), top.end());
      // Each bottle waits for the one before it: A, B, C gives B after A and C after B. A refused
      // pair is skipped and the chain goes on with the next.
      for (size_t i = 1; i < top.size() && made < links; ++i) {
        if (!fits(top[i], top[i - 1])) continue;
        link(top[i], top[i - 1]);
        ++made;
      }
    }
    return added;
  }
  while (made < links) {
    // The candidates are gathered afresh for each link, since the last one may have ruled out
    // pairs that fitted before.
    std::vector<std::pair<int, int>> candidates;
    for (int w = 0; w < n; ++w) {
      for (int a = 0; a < n; ++a) {
        const bool across = layout.bottles[static_cast<size_t>(w)].platform !=
                            layout.bottles[static_cast<size_t>(a)].platform;
        if ((pattern != "across" || across) && fits(w, a)) candidates.push_back({w, a});
      }
    }
    if (candidates.empty()) break;
    const auto [w, a] =
        candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random)];
    link(w, a);
    ++made;
  }
  return added;
}

}  // namespace tools
