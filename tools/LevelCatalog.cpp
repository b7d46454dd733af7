/*
 * Builds name lookups for colours and bottle kinds from the settings root. FromContent skips empty
 * records and fills the catalog, which the Find methods then search, giving null for an unknown
 * name.
 */
#include "tools/LevelCatalog.h"

#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"
#include "tools/LevelAuthoringError.h"

namespace tools {

LevelCatalog LevelCatalog::FromContent(engine::AssetStore& assets) {
  auto facade = assets.Load<game::SettingsFacade>(game::SettingsFacade::kPath);
  if (!facade) {
    throw LevelAuthoringError(assets.FileName(game::SettingsFacade::kPath) +
                              ": cannot load the settings root to look up colours and kinds");
  }
  LevelCatalog catalog;
  try {
    for (const auto& c : facade->ColorDataCollection().ColorDatas()) {
      if (!c) continue;
      Color color{c->AssetPath(), c->TapeMaterial().Path(), {}};
      for (const auto& e : c->BottleTypeToMaterials()) color.bottleKinds[e.BottleTypeName] = true;
      // A name that comes twice keeps its last record, since AddColor assigns over the first.
      catalog.AddColor(c->Name(), std::move(color));
    }
    for (const auto& k : facade->BottleDataCollection().BottleDatas()) {
      if (!k) continue;
      catalog.AddBottleKind(k->BottleTypeName(), {k->AssetPath(), k->Capacity()});
    }
  } catch (const std::runtime_error& e) {
    // Passes a fault met in the collections on as the error type the authoring step promises.
    throw LevelAuthoringError(std::string("settings root: ") + e.what());
  }
  return catalog;
}

const LevelCatalog::Color* LevelCatalog::FindColor(std::string_view name) const {
  // The map's std::less<> lets a string_view be looked up without building a string. The pointer
  // returned is into the map, so it must not outlive the catalog.
  auto it = _colors.find(name);
  return it == _colors.end() ? nullptr : &it->second;
}

const LevelCatalog::BottleKind* LevelCatalog::FindBottleKind(std::string_view name) const {
  auto it = _kinds.find(name);
  return it == _kinds.end() ? nullptr : &it->second;
}

}  // namespace tools
