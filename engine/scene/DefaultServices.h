#pragma once
#include <memory>

#include "engine/core/World.h"

namespace engine {

// What a world gets for the services its host left out: the shipped content folder,
// values kept in memory, and English. Installed into World at start.
class DefaultServices final : public OwnedServices {
 public:
  static std::unique_ptr<OwnedServices> Fill(WorldServices& services);
  ~DefaultServices() override;

 private:
  std::unique_ptr<AssetStore> _assets;
  std::unique_ptr<PreferenceStore> _prefs;
  std::unique_ptr<Localization> _localization;
};

}  // namespace engine
