/*
 * Builds a tape order in steps: Cut splits the configs into runs, Order shuffles those runs, and
 * Tapes expands them into one colour per tape. Order draws from the caller's generator, so its
 * state on entry affects the result.
 */
#include "tools/TapeRunShuffler.h"

#include <algorithm>

#include "game/common/IEnumerableExtensions.h"

namespace tools {

std::vector<TapeRunShuffler::Run> TapeRunShuffler::Cut(const std::vector<Config>& configs,
                                                       int targetGroupSize) {
  // A target below 1 would keep the loop below from ever using up a config.
  const int target = std::max(1, targetGroupSize);
  std::vector<Run> runs;
  for (const Config& c : configs) {
    // The last run takes what is left, and a config of size 0 or less gives no run.
    for (int left = c.size; left > 0; left -= target)
      runs.push_back({c.color, std::min(left, target)});
  }
  return runs;
}

std::vector<TapeRunShuffler::Run> TapeRunShuffler::Order(const std::vector<Config>& configs,
                                                         const Parameters& parameters,
                                                         engine::Random& random) {
  std::vector<Run> runs = Cut(configs, parameters.targetGroupSize);
  for (int i = 0; i < parameters.wholeConfigShuffles; ++i) {
    runs = game::IEnumerableExtensions::Shuffle(runs, random);
  }
  // A window of one run has nothing to mix, and a step of 0 would never advance.
  if (parameters.shuffleOffset > 1) {
    const auto window = static_cast<size_t>(parameters.shuffleOffset);
    for (size_t start = 0; start < runs.size(); start += window) {
      // The last window may be shorter: 12 runs with an offset of 5 give windows of 5, 5 and 2.
      const size_t end = std::min(runs.size(), start + window);
      for (int i = 0; i < parameters.shufflesPerOffset; ++i) {
        std::vector<Run> part(runs.begin() + static_cast<std::ptrdiff_t>(start),
                              runs.begin() + static_cast<std::ptrdiff_t>(end));
        part = game::IEnumerableExtensions::Shuffle(part, random);
        std::copy(part.begin(), part.end(), runs.begin() + static_cast<std::ptrdiff_t>(start));
      }
    }
  }
  return runs;
}

std::vector<std::string> TapeRunShuffler::Tapes(const std::vector<Run>& runs) {
  std::vector<std::string> tapes;
  for (const Run& r : runs) tapes.insert(tapes.end(), static_cast<size_t>(r.size), r.color);
  return tapes;
}

}  // namespace tools
