#pragma once
#include <memory>
#include <string_view>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/BoostersCollection.h"
#include "game/data/BottleDataCollection.h"
#include "game/data/CameraSettings.h"
#include "game/data/CheatsSettings.h"
#include "game/data/ColorDataCollection.h"
#include "game/data/ControlsSettings.h"
#include "game/data/GameSettings.h"
#include "game/data/JuiceSettings.h"
#include "game/data/StartupSettings.h"
#include "game/data/TemplatesCollection.h"

namespace engine {
class AssetStore;
}

namespace game {

// The root of every settings asset, loaded on first use and kept for the run.
//
// Asset stores belong to worlds, while the root is reached from anywhere without one, so
// whoever owns the store (the app, a test) registers it once with SetAssetStore. Reads
// through a missing root or member throw std::runtime_error naming what is missing; the
// content check reports the same faults first.
class SettingsFacade final : public engine::Asset {
  ENGINE_ASSET(SettingsFacade)
 public:
  static constexpr std::string_view kPath = "Settings/Settings Facade";

  // The cached root, loaded first when there is none yet.
  static SettingsFacade& Instance();
  // Loads the root from the registered store and caches it; null when it cannot be loaded.
  static SettingsFacade* LoadFacade();
  // The store the root is loaded from; a new store (or none) drops the cached root.
  static void SetAssetStore(engine::AssetStore* store);
  static engine::AssetStore* GetAssetStore();

  const game::CheatsSettings& CheatsSettings() const;
  const game::JuiceSettings& JuiceSettings() const;
  const game::CameraSettings& CameraSettings() const;
  const game::StartupSettings& StartupSettings() const;
  const game::BoostersCollection& BoostersCollection() const;
  const game::GameSettings& GameSettings() const;
  const game::ColorDataCollection& ColorDataCollection() const;
  const game::BottleDataCollection& BottleDataCollection() const;
  const game::TemplatesCollection& TemplatesCollection() const;
  const game::ControlsSettings& ControlsSettings() const;

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 private:
  engine::AssetRef<game::CheatsSettings> _cheatsSettings;
  engine::AssetRef<game::JuiceSettings> _juiceSettings;
  engine::AssetRef<game::CameraSettings> _cameraSettings;
  engine::AssetRef<game::StartupSettings> _startupSettings;
  engine::AssetRef<game::BoostersCollection> _boostersCollection;
  engine::AssetRef<game::GameSettings> _gameSettings;
  engine::AssetRef<game::ColorDataCollection> _colorDataCollection;
  engine::AssetRef<game::BottleDataCollection> _bottleDataCollection;
  engine::AssetRef<game::TemplatesCollection> _templatesCollection;
  engine::AssetRef<game::ControlsSettings> _controlsSettings;

  static std::shared_ptr<SettingsFacade> _instance;
  static engine::AssetStore* _store;
};

}  // namespace game
