/*
 * Loads the settings root on demand from a registered asset store and hands out its member assets
 * by reference. Instance returns the cached root or goes through LoadFacade, and each settings
 * getter passes its reference through Member, which throws when it is empty. The store pointer and
 * the cached root are static, so SetAssetStore has to run before the first Instance call.
 * CheckContent reports unset members instead of throwing, then checks colours against bottle
 * kinds.
 */
#include "game/data/SettingsFacade.h"

#include <stdexcept>
#include <string>

#include "engine/data/AssetStore.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(SettingsFacade)

std::shared_ptr<SettingsFacade> SettingsFacade::_instance;
// A plain pointer that is not owned here: whoever registers a store must replace or clear it
// before destroying it.
engine::AssetStore* SettingsFacade::_store = nullptr;

namespace {

// Turns an unset reference into an exception that names the field, so the getters can return plain
// references without their callers testing for null.
template <class T>
const T& Member(const engine::AssetRef<T>& ref, const char* field) {
  if (!ref) {
    // Resolving the file name needs a store; without one the message starts with the bare path, as
    // in "Settings/Settings Facade: _gameSettings is empty".
    throw std::runtime_error((SettingsFacade::GetAssetStore()
                                  ? SettingsFacade::GetAssetStore()->FileName(SettingsFacade::kPath)
                                  : std::string(SettingsFacade::kPath)) +
                             ": " + field + " is empty");
  }
  return *ref;
}

}  // namespace

// Callers should not keep the reference across a change of store, because the cache then gives up
// its share of the root.
SettingsFacade& SettingsFacade::Instance() {
  if (_instance) return *_instance;
  if (SettingsFacade* loaded = LoadFacade()) return *loaded;
  throw std::runtime_error(_store ? "the settings root " + _store->FileName(kPath) +
                                        " could not be loaded"
                                  : std::string("no asset store to load the settings root from"));
}

SettingsFacade* SettingsFacade::LoadFacade() {
  if (!_store) return nullptr;
  // This loads even when a root is already cached and overwrites it. A null result is cached as
  // null, so the next Instance call tries again.
  _instance = _store->Load<SettingsFacade>(kPath);
  return _instance.get();
}

void SettingsFacade::SetAssetStore(engine::AssetStore* store) {
  // Registering the same store again keeps the cached root.
  if (store != _store) _instance.reset();
  _store = store;
}

engine::AssetStore* SettingsFacade::GetAssetStore() {
  return _store;
}

const game::CheatsSettings& SettingsFacade::CheatsSettings() const {
  return Member(_cheatsSettings, "_cheatsSettings");
}
const game::JuiceSettings& SettingsFacade::JuiceSettings() const {
  return Member(_juiceSettings, "_juiceSettings");
}
const game::CameraSettings& SettingsFacade::CameraSettings() const {
  return Member(_cameraSettings, "_cameraSettings");
}
const game::StartupSettings& SettingsFacade::StartupSettings() const {
  return Member(_startupSettings, "_startupSettings");
}
const game::BoostersCollection& SettingsFacade::BoostersCollection() const {
  return Member(_boostersCollection, "_boostersCollection");
}
const game::GameSettings& SettingsFacade::GameSettings() const {
  return Member(_gameSettings, "_gameSettings");
}
const game::ColorDataCollection& SettingsFacade::ColorDataCollection() const {
  return Member(_colorDataCollection, "_colorDataCollection");
}
const game::BottleDataCollection& SettingsFacade::BottleDataCollection() const {
  return Member(_bottleDataCollection, "_bottleDataCollection");
}
const game::TemplatesCollection& SettingsFacade::TemplatesCollection() const {
  return Member(_templatesCollection, "_templatesCollection");
}
const game::ControlsSettings& SettingsFacade::ControlsSettings() const {
  return Member(_controlsSettings, "_controlsSettings");
}

// These names also appear as literals in the getters and in CheckContent, so renaming a field
// means changing all three places.
void SettingsFacade::Visit(engine::Fields& f) {
  f("_cheatsSettings", _cheatsSettings);
  f("_juiceSettings", _juiceSettings);
  f("_cameraSettings", _cameraSettings);
  f("_startupSettings", _startupSettings);
  f("_boostersCollection", _boostersCollection);
  f("_gameSettings", _gameSettings);
  f("_colorDataCollection", _colorDataCollection);
  f("_bottleDataCollection", _bottleDataCollection);
  f("_templatesCollection", _templatesCollection);
  f("_controlsSettings", _controlsSettings);
}

void SettingsFacade::CheckContent(const ContentReport& report) const {
  auto required = [&](bool set, const char* field) {
    if (!set) report(std::string("/fields/") + field, "every settings member must be set");
  };
  required(bool(_cheatsSettings), "_cheatsSettings");
  required(bool(_juiceSettings), "_juiceSettings");
  required(bool(_cameraSettings), "_cameraSettings");
  required(bool(_startupSettings), "_startupSettings");
  required(bool(_boostersCollection), "_boostersCollection");
  required(bool(_gameSettings), "_gameSettings");
  required(bool(_colorDataCollection), "_colorDataCollection");
  required(bool(_bottleDataCollection), "_bottleDataCollection");
  required(bool(_templatesCollection), "_templatesCollection");
  required(bool(_controlsSettings), "_controlsSettings");

  // A level may pair any colour with any kind, and a pairing the colour does not list
  // fails in play; so every colour must list every kind.
  if (!_colorDataCollection || !_bottleDataCollection) return;
  for (const auto& color : _colorDataCollection->ColorDatas()) {
    // Empty slots in either list are passed over here, since they have no name to compare.
    if (!color) continue;
    for (const auto& kind : _bottleDataCollection->BottleDatas()) {
      // Each missing pairing gets its own report: 3 colours and 4 kinds mean 12 checks and up to
      // 12 reports.
      if (kind && !color->HasBottleType(kind->BottleTypeName())) {
        report("/fields/_colorDataCollection",
               "colour \"" + color->Name() + "\" (" + color->FileName() +
                   ") lists no materials for bottle kind \"" + kind->BottleTypeName() + "\"");
      }
    }
  }
}

}  // namespace game
