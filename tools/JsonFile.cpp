/*
 * Reads a whole file and parses it, turning a read fault or a syntax fault into a
 * LevelAuthoringError.
 */
#include "tools/JsonFile.h"

#include <string>

#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "tools/LevelAuthoringError.h"

namespace tools {

nlohmann::json JsonFile::Read(const std::filesystem::path& file, std::uintmax_t limit) {
  std::string text;
  if (std::string fault = engine::RegularFile::Read(file, text, limit); !fault.empty()) {
    throw LevelAuthoringError(file.string() + ": " + fault);
  }
  engine::JsonText::Fault fault;
  auto json = engine::JsonText::Parse(text, fault);
  // Only a syntax fault has a place to name; an empty pointer is shown as "/".
  if (!json) throw LevelAuthoringError::At(file.string(), fault.pointer, fault.message);
  return std::move(*json);
}

}  // namespace tools
