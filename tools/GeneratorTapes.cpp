/*
 * Splits each colour's tape count into runs and lays those runs out as one line of tapes. Cut
 * makes the runs colour by colour, then Line picks an ordering by its name and hands the ordered
 * runs to TapeRunShuffler::Tapes. The orderings group the runs with ByColour, and those that pick
 * run by run keep in `next` how many of each colour are already placed. The draws use the caller's
 * generator, so a seed repeats a line only if Cut and Line are called in the same order.
 */
#include "tools/GeneratorTapes.h"

#include <algorithm>
#include <map>

namespace tools {

namespace {

using Run = TapeRunShuffler::Run;

// Each colour's runs, in cut order, by colour name.
std::map<std::string, std::vector<Run>> ByColour(const std::vector<Run>& runs) {
  std::map<std::string, std::vector<Run>> by;
  for (const Run& run : runs) by[run.color].push_back(run);
  return by;
}

std::vector<Run> Alternating(const std::vector<GeneratorTapes::Colour>& colours,
                             const std::vector<Run>& runs, std::mt19937_64& random) {
  auto by = ByColour(runs);
  std::map<std::string, size_t> next;
  std::vector<Run> out;
  std::string last;
  // Each turn places one run, so the loop ends when all are out. Every run's colour has to be in
  // `colours`, or a turn would come with nothing to pick.
  while (out.size() < runs.size()) {
    // Another colour than the last run's, drawn by how many runs it has left so no colour
    // is left over at the tail; the last colour again only when no other is left.
    std::vector<std::string> names;
    std::vector<double> weights;
    for (const auto& c : colours) {
      const size_t left = by[c.name].size() - next[c.name];
      if (left == 0 || c.name == last) continue;
      names.push_back(c.name);
      // With red 3 runs, blue 1 and neither of them last, red is drawn three times in four.
      weights.push_back(static_cast<double>(left));
    }
    // Stays in force when only the last colour has runs left: from red 3 and blue 1, a first red
    // gives red, blue, red, red.
    std::string pick = last;
    if (!names.empty()) {
      std::discrete_distribution<size_t> draw(weights.begin(), weights.end());
      pick = names[draw(random)];
    }
    out.push_back(by[pick][next[pick]++]);
    last = pick;
  }
  return out;
}

std::vector<Run> Interleaved(const std::vector<GeneratorTapes::Colour>& colours,
                             const std::vector<Run>& runs, std::mt19937_64& random) {
  auto by = ByColour(runs);
  std::vector<std::string> queue;
  for (const auto& c : colours) queue.push_back(c.name);
  std::shuffle(queue.begin(), queue.end(), random);
  // Two colours take turns; one that runs out gives its turn to the next colour in line.
  std::map<std::string, size_t> next;
  std::vector<std::string> pair;
  size_t waiting = 0;
  std::vector<Run> out;
  for (size_t turn = 0; out.size() < runs.size(); ++turn) {
    // k stays put after an erase, because the next colour slides into its slot.
    for (size_t k = 0; k < pair.size();) {
      if (next[pair[k]] < by[pair[k]].size()) {
        ++k;
      } else {
        pair.erase(pair.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    while (pair.size() < 2 && waiting < queue.size()) pair.push_back(queue[waiting++]);
    // With one colour left the remainder is 0 every turn, so it takes the rest of the line.
    const std::string& c = pair[turn % pair.size()];
    out.push_back(by[c][next[c]++]);
  }
  return out;
}

std::vector<Run> DeepFirst(const std::vector<GeneratorTapes::Colour>& colours,
                           const std::vector<Run>& runs, int headRuns, std::mt19937_64& random) {
  std::vector<GeneratorTapes::Colour> deep = colours;
  // Stable, so colours of equal depth keep the order they were given in.
  std::stable_sort(deep.begin(), deep.end(),
                   [](const auto& a, const auto& b) { return a.depth > b.depth; });
  auto by = ByColour(runs);
  std::map<std::string, size_t> next;
  std::vector<Run> head;
  // One run of each colour from the deepest down, round again while the head is short.
  for (bool took = true; static_cast<int>(head.size()) < headRuns && took;) {
    // A pass that finds no run left ends the loop even if headRuns is more than there are. With
    // headRuns 3 and two colours, the deeper one gives the first and third run if it has two.
    took = false;
    for (const auto& c : deep) {
      if (static_cast<int>(head.size()) >= headRuns) break;
      if (next[c.name] >= by[c.name].size()) continue;
      head.push_back(by[c.name][next[c.name]++]);
      took = true;
    }
  }
  std::vector<Run> rest;
  for (const auto& c : colours) {
    // Starts where the head stopped, so no run is placed twice.
    for (size_t i = next[c.name]; i < by[c.name].size(); ++i) rest.push_back(by[c.name][i]);
  }
  std::shuffle(rest.begin(), rest.end(), random);
  head.insert(head.end(), rest.begin(), rest.end());
  return head;
}

std::vector<Run> TopFirst(const std::vector<GeneratorTapes::Colour>& colours,
                          const std::vector<Run>& runs) {
  std::vector<GeneratorTapes::Colour> top = colours;
  // Equal shallowest counts are settled by the smaller mean depth: 0 and 1.5 goes before 0 and 2.
  std::stable_sort(top.begin(), top.end(), [](const auto& a, const auto& b) {
    return a.shallowest != b.shallowest ? a.shallowest < b.shallowest : a.depth < b.depth;
  });
  auto by = ByColour(runs);
  std::vector<Run> out;
  for (const auto& c : top) out.insert(out.end(), by[c.name].begin(), by[c.name].end());
  return out;
}

}  // namespace

std::vector<TapeRunShuffler::Run> GeneratorTapes::Cut(const std::vector<Colour>& colours,
                                                      std::mt19937_64& random) const {
  std::vector<Run> out;
  // An empty list gets the range 0 to 0, as size() - 1 would wrap round to a huge number.
  std::uniform_int_distribution<size_t> any(0, runs.empty() ? 0 : runs.size() - 1);
  for (const auto& c : colours) {
    for (int left = c.tapes; left > 0;) {
      // The last run is cut to what is left: 5 tapes with a drawn length of 4 give runs of 4 and
      // 1. Lengths must be above 0, or `left` would not fall.
      const int size = std::min(left, runs[any(random)]);
      out.push_back({c.name, size});
      left -= size;
    }
  }
  return out;
}

std::vector<std::string> GeneratorTapes::Line(const std::vector<Colour>& colours,
                                              const std::vector<Run>& cut,
                                              std::mt19937_64& random) const {
  if (order == "alternating") return TapeRunShuffler::Tapes(Alternating(colours, cut, random));
  if (order == "interleaved") return TapeRunShuffler::Tapes(Interleaved(colours, cut, random));
  if (order == "deepFirst")
    return TapeRunShuffler::Tapes(DeepFirst(colours, cut, headRuns, random));
  // The name is not checked here: anything else, "shuffled" included, comes out as top first, so
  // Fixed() has to be asked beforehand.
  return TapeRunShuffler::Tapes(TopFirst(colours, cut));
}

}  // namespace tools
