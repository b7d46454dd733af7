// The level generator's parameters, as the bytes of their file, through the generator:
// parsing, building each attempt's level and solving it. Faults must come back as
// authoring errors, never as anything else.
#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "game/data/SettingsFacade.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  static engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  static const bool settings =
      (game::SettingsFacade::SetAssetStore(&assets), game::SettingsFacade::LoadFacade() != nullptr);
  if (!settings) return 0;

  engine::JsonText::Fault fault;
  auto doc =
      engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (!doc) return 0;
  // Each attempt is a whole solve on the generator's own budget, and the shipped set's
  // largest boards take seconds: one attempt bounds an input's time, and a count the
  // generator refuses stays as it is.
  if (doc->is_object()) {
    auto attempts = doc->find("attempts");
    if (attempts == doc->end()) {
      (*doc)["attempts"] = 1;
    } else if (attempts->is_number_integer() && *attempts > 1) {
      *attempts = 1;
    }
  }
  try {
    const auto outcome = tools::LevelGenerator::Generate(*doc, "fuzz.json", assets);
    (void)outcome.level.dump();
  } catch (const tools::LevelAuthoringError&) {
  }
  return 0;
}
