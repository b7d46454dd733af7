/*
 * Checks the whole content folder in one pass and returns the faults gathered in the asset store.
 * After the folder and the settings root are looked for, each listed asset is loaded; templates go
 * to LevelCheck, while scenes are built here node by node. All building shares one world, which is
 * why a scene's roots are destroyed before the next asset. The language lists are compared last,
 * once the other assets have been gone through.
 */
#include "tools/ContentCheck.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Template.h"
#include "engine/data/TreeBuilder.h"
#include "engine/l10n/LanguageTerms.h"
#include "game/data/SettingsFacade.h"
#include "tools/LevelCheck.h"

namespace tools {

namespace {

// Every language has the English list's terms, and only those.
void CheckLanguages(engine::AssetStore& assets) {
  const std::string englishPath = "Localization/en";
  if (!assets.Exists(englishPath)) {
    assets.Report({assets.FileName(englishPath), "", "missing file (the list of every term)"});
    return;
  }
  auto english = assets.Load<engine::LanguageTerms>(englishPath);
  if (!english) return;
  for (const std::string& path : assets.List("Localization")) {
    if (path == englishPath) continue;
    auto language = assets.Load<engine::LanguageTerms>(path);
    if (!language) continue;
    // English is the reference, but faults are filed under the translation, where the term has to
    // be added or removed.
    engine::CheckTermsAgainst(*english, *language, [&](std::string pointer, std::string message) {
      assets.Report({language->FileName(), std::move(pointer), std::move(message)});
    });
  }
}

}  // namespace

std::vector<engine::ContentError> CheckContent(engine::AssetStore& assets) {
  // Errors left from earlier loads are dropped, so the returned list belongs to this run.
  assets.ClearErrors();
  std::error_code ec;
  if (!std::filesystem::is_directory(assets.Root(), ec)) {
    assets.Report({assets.Root().string(), "", "content folder not found"});
    return assets.Errors();
  }
  // Play cannot start without the settings root, so its absence is a fault like any other.
  if (!assets.Exists(game::SettingsFacade::kPath)) {
    assets.Report({assets.FileName(game::SettingsFacade::kPath), "", "missing file"});
  }
  engine::WorldServices services;
  services.assets = &assets;
  engine::World world(services);
  for (const std::string& path : assets.List("")) {
    auto asset = assets.LoadAny(path);
    // An asset that gives no object is passed over and the loop goes on, so one run can report
    // faults in many files.
    if (!asset) continue;
    const std::string file = assets.FileName(path);
    if (auto* t = dynamic_cast<engine::Template*>(asset.get())) {
      // Levels and every other template, by the check the level tools ask too.
      LevelCheck::Build(world, assets, t->Root(), file);
      continue;
    }
    engine::TreeBuilder builder(world, assets);
    if (auto* s = dynamic_cast<engine::Scene*>(asset.get())) {
      if (!s->Objects().is_array()) {
        assets.Report({file, "/fields/objects", "expected a list of nodes"});
        continue;
      }
      builder.ShareIdsAcrossRoots();  // as a scene load builds them
      for (size_t i = 0; i < s->Objects().size(); ++i) {
        builder.Build(s->Objects()[i], nullptr, file, "/fields/objects/" + std::to_string(i), 0);
      }
    } else {
      // Assets that are neither templates nor scenes are checked by loading alone; there is
      // nothing to build.
      continue;
    }
    builder.Finish(false);
    for (engine::Object* root : builder.Roots()) world.Destroy(root);
    // The step follows the destroys and is given zero time, so the shared world's clock does not
    // advance between scenes.
    world.Step(0);
  }
  CheckLanguages(assets);
  return assets.Errors();
}

}  // namespace tools
