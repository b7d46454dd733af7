#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"

namespace bench_support {

// The shipped content with its settings root registered and the log silenced, for the
// life of a benchmark.
struct ShippedContent {
  ShippedContent() : assets(engine::AssetStore::DefaultRoot()) {
    engine::Log::SetSink([](std::string_view) {});
    game::SettingsFacade::SetAssetStore(&assets);
  }
  ~ShippedContent() { game::SettingsFacade::SetAssetStore(nullptr); }
  // A shipped file as written, to serve changed through AddSource.
  nlohmann::json Read(const std::string& path) const {
    return nlohmann::json::parse(std::ifstream(assets.Root() / (path + ".json")));
  }
  engine::AssetStore assets;
};

}  // namespace bench_support
