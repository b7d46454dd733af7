#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"

namespace game_testing {

// Points the class-level settings root at one store for the life of the scope.
class ScopedSettingsStore {
 public:
  explicit ScopedSettingsStore(engine::AssetStore* store)
      : _previous(game::SettingsFacade::GetAssetStore()) {
    game::SettingsFacade::SetAssetStore(nullptr);
    game::SettingsFacade::SetAssetStore(store);
  }
  ~ScopedSettingsStore() {
    game::SettingsFacade::SetAssetStore(nullptr);
    game::SettingsFacade::SetAssetStore(_previous);
  }
  ScopedSettingsStore(const ScopedSettingsStore&) = delete;
  ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

 private:
  engine::AssetStore* _previous;
};

// A store that serves only what a test adds to it.
inline engine::AssetStore EmptyStore() {
  return engine::AssetStore(std::filesystem::temp_directory_path() / "bottlelift-no-content");
}

inline nlohmann::json Asset(const std::string& type, nlohmann::json fields) {
  return {{"type", type}, {"fields", std::move(fields)}};
}

inline nlohmann::json Material(const std::string& color) {
  return Asset("Material", {{"_shader", "Lit"},
                            {"_color", color},
                            {"_texture", nullptr},
                            {"_textureScale", {1, 1}},
                            {"_textureOffset", {0, 0}},
                            {"_transparent", false},
                            {"_floats", nlohmann::json::array()},
                            {"_keywords", nlohmann::json::array()}});
}

// A perspective main camera with a 60 degree view, as a component node entry.
inline nlohmann::json MainCamera() {
  return {{"type", "Camera"},
          {"fields",
           {{"_orthographic", false},
            {"_fieldOfView", 60},
            {"_orthographicSize", 5},
            {"_nearClipPlane", 0.3},
            {"_farClipPlane", 100},
            {"_depthTexture", false},
            {"_backgroundColor", {0, 0, 0}},
            {"_main", true}}}};
}

// A settings root with every member empty except those given.
inline nlohmann::json Facade(const nlohmann::json& members) {
  nlohmann::json f = {{"_cheatsSettings", nullptr},      {"_juiceSettings", nullptr},
                      {"_cameraSettings", nullptr},      {"_startupSettings", nullptr},
                      {"_boostersCollection", nullptr},  {"_gameSettings", nullptr},
                      {"_colorDataCollection", nullptr}, {"_bottleDataCollection", nullptr},
                      {"_templatesCollection", nullptr}, {"_controlsSettings", nullptr}};
  f.update(members);
  return Asset("SettingsFacade", f);
}

}  // namespace game_testing
