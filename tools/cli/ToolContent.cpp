/*
 * Holds a command's asset store and swaps two pieces of global state, the log sink and the
 * settings store, for its lifetime.
 */
#include "tools/cli/ToolContent.h"

#include <cstdio>

#include "game/data/SettingsFacade.h"

namespace tools::cli {

// The sink is silenced before the store is built because _log is declared before _assets.
ToolContent::ToolContent(const std::string& contentDir)
    : _log(engine::Log::SetSink([](std::string_view) {})), _assets(Root(contentDir)) {}

ToolContent::~ToolContent() {
  // Detached while _assets still exists, so the settings keep no dangling pointer.
  if (_settings) game::SettingsFacade::SetAssetStore(nullptr);
  engine::Log::SetSink(std::move(_log));
}

bool ToolContent::UseSettings() {
  game::SettingsFacade::SetAssetStore(&_assets);
  // Set before loading, so a failed load is detached too.
  _settings = true;
  return game::SettingsFacade::LoadFacade() != nullptr;
}

std::filesystem::path ToolContent::Root(const std::string& contentDir) {
  return contentDir.empty() ? engine::AssetStore::DefaultRoot() : std::filesystem::path(contentDir);
}

int ToolContent::ReportFaults(const engine::AssetStore& assets, const char* what) {
  std::fprintf(stderr, "bottlelift: %s: %zu content fault(s) in %s; run --check-content\n", what,
               assets.Errors().size(), assets.Root().c_str());
  return 1;
}

}  // namespace tools::cli
