#pragma once
#include <string>

#include "tools/CompactLevel.h"
#include "tools/LevelLayout.h"

namespace tools {

// Two levels are alike when one is the other with its colours renamed, mirrored left to
// right, or both: the same bottles (place, height, kind, colour, what each waits for), the
// same cells, the same tapes in the same order, the same rules and limits. The key is the
// same for alike levels and differs otherwise; bottle names, the seed and how the line was
// written (groups or a fixed order) do not count, only the line they give.
//
// Colours are renamed by where they first come on the line, which no mirror changes; the
// mirrored board is written too and the smaller of the two texts is the key. Places count
// to a thousandth of a unit.
std::string AlikeKey(const CompactLevel& level, const LevelLayout& layout);

}  // namespace tools
