#pragma once
#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

namespace game {

class IEnumerableExtensions {
 public:
  // The elements in random order: each gets one key drawn uniformly from [0, 1] and they
  // are returned sorted by key. The sort is stable, so equal keys keep the input order.
  // Any source with Value() in [0, 1] will do (engine::Random in the game).
  template <std::ranges::input_range R, class RandomSource>
  static std::vector<std::ranges::range_value_t<R>> Shuffle(R&& sequence, RandomSource& random) {
    using T = std::ranges::range_value_t<R>;
    std::vector<std::pair<float, T>> keyed;
    if constexpr (std::ranges::sized_range<R>) keyed.reserve(std::ranges::size(sequence));
    for (auto&& element : sequence) keyed.emplace_back(random.Value(), element);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.second));
    return out;
  }
};

}  // namespace game
