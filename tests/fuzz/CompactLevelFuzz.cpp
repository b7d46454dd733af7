// A compact level, as the bytes of its file, through the authoring step that writes its
// level template. Faults must come back as authoring errors, never as anything else.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  static engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  static const tools::LevelCatalog catalog = tools::LevelCatalog::FromContent(assets);

  engine::JsonText::Fault fault;
  auto doc =
      engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (!doc) return 0;
  try {
    const nlohmann::json templ = tools::LevelAuthoring::Author(*doc, "fuzz.json", catalog);
    (void)templ.dump();
  } catch (const tools::LevelAuthoringError&) {
  }
  return 0;
}
