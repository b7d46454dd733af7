/*
 * Serves level templates to the asset store by authoring them on demand from compact JSON files.
 * LevelsFolder is the one place that decides where those files are; List scans it for asset paths,
 * and SourceOf maps one such path back to its file. Make goes through SourceOf, then reads, parses
 * and authors the text with a catalogue taken from the store. A fault at any of these stages is
 * reported to the store under the source file's name, and Make returns no document.
 */
#include "tools/CompactLevelMaker.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] const bool registered = engine::DocumentMaker::Register(
    CompactLevelMaker::kFolder, std::make_unique<CompactLevelMaker>());

// "levels/Small.json: /platforms/0: ..." as a content error of that file.
engine::ContentError AsContentError(const std::string& file, const std::string& message) {
  std::string rest = message;
  // The report carries the file in a field of its own, so the leading file name is cut off the
  // message.
  if (rest.rfind(file + ": ", 0) == 0) rest = rest.substr(file.size() + 2);
  if (!rest.empty() && rest.front() == '/') {
    // The JSON pointer runs up to the first ": ". A lone "/" means the whole document and becomes
    // an empty pointer; text without a pointer is kept whole.
    if (size_t colon = rest.find(": "); colon != std::string::npos)
      return {file, rest.substr(0, colon) == "/" ? "" : rest.substr(0, colon),
              rest.substr(colon + 2)};
  }
  return {file, "", rest};
}

}  // namespace

fs::path CompactLevelMaker::LevelsFolder(const engine::AssetStore& assets) {
  fs::path content = assets.Root().lexically_normal();
  // A root written with a trailing slash, "game/content/", has no file name, and its parent would
  // be "game/content" itself. Dropping the slash first makes both spellings lead to "game/levels".
  if (!content.has_filename()) content = content.parent_path();
  return content.parent_path() / "levels";
}

std::vector<std::string> CompactLevelMaker::List(const engine::AssetStore& assets) const {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing folder sets ec and gives an empty list; an error midway ends the walk but keeps the
  // names found so far.
  for (fs::directory_iterator it(LevelsFolder(assets), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code statusError;
    if (it->path().extension() != ".json" || !it->is_regular_file(statusError)) continue;
    out.push_back(std::string(kFolder) + "/" + it->path().stem().string());
  }
  // Directory order is unspecified, so sorting keeps the list the same between runs.
  std::sort(out.begin(), out.end());
  return out;
}

std::string CompactLevelMaker::SourceOf(const engine::AssetStore& assets,
                                        std::string_view path) const {
  const std::string prefix = std::string(kFolder) + "/";
  if (path.rfind(prefix, 0) != 0) return "";
  const std::string name(path.substr(prefix.size()));
  // The name must be a single plain file name: separators and a leading dot are refused, so
  // "Levels/a/b" has no source here.
  if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
    return "";
  const fs::path file = LevelsFolder(assets) / (name + ".json");
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file.generic_string() : "";
}

std::optional<nlohmann::json> CompactLevelMaker::Make(engine::AssetStore& assets,
                                                      std::string_view path) const {
  const std::string file = SourceOf(assets, path);
  std::string text;
  if (std::string fault = engine::RegularFile::Read(file, text); !fault.empty()) {
    assets.Report({file, "", fault});
    return std::nullopt;
  }
  engine::JsonText::Fault fault;
  auto compact = engine::JsonText::Parse(text, fault);
  if (!compact) {
    assets.Report({file, fault.pointer, fault.message});
    return std::nullopt;
  }
  // Only authoring errors become reports; any other exception passes on to the caller.
  try {
    return LevelAuthoring::Author(*compact, file, LevelCatalog::FromContent(assets));
  } catch (const LevelAuthoringError& e) {
    assets.Report(AsContentError(file, e.what()));
  }
  return std::nullopt;
}

}  // namespace tools
