#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"

namespace tools::cli {

// The content a command reads: --content's folder, else the shipped one. The log stays
// quiet while it lives, because a command says its faults once, as its own errors.
class ToolContent {
 public:
  explicit ToolContent(const std::string& contentDir);
  ~ToolContent();
  ToolContent(const ToolContent&) = delete;
  ToolContent& operator=(const ToolContent&) = delete;

  engine::AssetStore& Assets() { return _assets; }
  // Makes this content the settings root until the end of the command; false when the
  // root cannot be used (ReportFaults says why).
  bool UseSettings();

  static std::filesystem::path Root(const std::string& contentDir);
  // The faults were logged, or collected, as they came; this says why the run fails. Returns 1.
  static int ReportFaults(const engine::AssetStore& assets, const char* what);

 private:
  engine::Log::Sink _log;
  engine::AssetStore _assets;
  bool _settings = false;
};

}  // namespace tools::cli
