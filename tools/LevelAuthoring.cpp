/*
 * Turns a compact level into a template: parse, lay out, write as JSON. AuthorFile wraps this with
 * the file reading, the catalog, the content check and the output.
 */
#include "tools/LevelAuthoring.h"

#include "engine/data/OutputFile.h"
#include "tools/CompactLevel.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCheck.h"
#include "tools/LevelLayout.h"
#include "tools/LevelTemplateWriter.h"

namespace tools {

nlohmann::json LevelAuthoring::Author(const nlohmann::json& compact, const std::string& file,
                                      const LevelCatalog& catalog) {
  CompactLevel level = CompactLevel::Parse(compact, file);
  LevelLayout layout = LevelLayout::Build(level, catalog);
  return LevelTemplateWriter::Write(level, layout);
}

void LevelAuthoring::AuthorFile(const std::filesystem::path& in, const std::filesystem::path& out,
                                engine::AssetStore& assets) {
  nlohmann::json templ = Author(JsonFile::Read(in), in.string(), LevelCatalog::FromContent(assets));
  // Comes before anything is written, so a level that fails the check leaves an existing output
  // file as it was.
  LevelCheck::Require(assets, templ, in.string());
  std::error_code ec;
  // With `ec` this does not throw; the write below is left to report a missing folder.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  if (std::string fault = engine::OutputFile::Write(out, templ.dump(2) + '\n'); !fault.empty())
    throw LevelAuthoringError(fault);
}

}  // namespace tools
