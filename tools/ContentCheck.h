#pragma once
#include <vector>

#include "engine/data/ContentError.h"

namespace engine {
class AssetStore;
}

namespace tools {

// Loads every asset under the content folder and builds every template and scene without
// running their hooks, so authoring faults show up before the game meets them.
std::vector<engine::ContentError> CheckContent(engine::AssetStore& assets);

}  // namespace tools
