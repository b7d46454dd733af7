// A compact level, as the bytes of its file, through the authoring step that writes its
// level template and then through the solver. Faults must come back as authoring errors,
// never as anything else, and every input must end soon.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "engine/data/JsonText.h"
#include "game/data/SettingsFacade.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelAuthoringError.h"
#include "tools/LevelCatalog.h"
#include "tools/LevelSolver.h"
#include "tools/SolveRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  static engine::AssetStore assets(BOTTLELIFT_SOURCE_CONTENT);
  static const tools::LevelCatalog catalog = tools::LevelCatalog::FromContent(assets);
  // The solver reads the game's feel from the settings root.
  static const bool settings =
      (game::SettingsFacade::SetAssetStore(&assets), game::SettingsFacade::LoadFacade() != nullptr);
  if (!settings) return 0;

  engine::JsonText::Fault fault;
  auto doc =
      engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), fault);
  if (!doc) return 0;
  try {
    const nlohmann::json templ = tools::LevelAuthoring::Author(*doc, "fuzz.json", catalog);
    (void)templ.dump();
    // A small budget keeps each input short; the search, the proofs and the random plays
    // all still run.
    tools::LevelSolver solver(tools::SolveRun::ModelOf(*doc, "fuzz.json", assets));
    tools::SolveOptions quick;
    quick.nodeBudget = 3000;
    quick.plays = 4;
    (void)solver.Solve(quick);
  } catch (const tools::LevelAuthoringError&) {
  }
  return 0;
}
