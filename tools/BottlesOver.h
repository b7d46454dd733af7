#pragma once
#include <cstdint>
#include <vector>

namespace tools {

// Everything over each bottle, however far up, a bit per bottle: a bottle is free only
// once all of it is taken. `blockers` lists each bottle's direct blockers by index; a
// bottle in a blocker loop has its own bit set.
std::vector<std::uint64_t> BottlesOver(const std::vector<std::vector<int>>& blockers);

}  // namespace tools
