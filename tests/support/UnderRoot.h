#pragma once
#include <string>
#include <string_view>

#include "engine/data/AssetStore.h"

namespace testing_support {

// An expected message written as "content/<file>: ..." with the store's own root instead,
// so tables of messages read the same whatever folder the store was opened on.
inline std::string UnderRoot(const engine::AssetStore& store, std::string_view expected) {
  constexpr std::string_view kPrefix = "content/";
  if (expected.substr(0, kPrefix.size()) != kPrefix) return std::string(expected);
  const std::string marker = store.FileName("");  // "<root>/.json"
  return marker.substr(0, marker.size() - 5) + std::string(expected.substr(kPrefix.size()));
}

}  // namespace testing_support
