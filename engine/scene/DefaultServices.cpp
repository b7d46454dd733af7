/*
 * Fills the service pointers that arrive null and returns the owner of whatever was made; the raw
 * pointers left in WorldServices are good only while that owner lives.
 */
#include "engine/scene/DefaultServices.h"

#include "engine/data/AssetStore.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

namespace {
// The comma expression yields true merely so that the call can run as a variable's static
// initialiser.
[[maybe_unused]] const bool installed = (World::SetServiceDefaults(DefaultServices::Fill), true);
}  // namespace

DefaultServices::~DefaultServices() = default;

std::unique_ptr<OwnedServices> DefaultServices::Fill(WorldServices& services) {
  auto owned = std::make_unique<DefaultServices>();
  if (!services.assets) {
    owned->_assets = std::make_unique<AssetStore>(AssetStore::DefaultRoot());
    services.assets = owned->_assets.get();
  }
  if (!services.prefs) {
    owned->_prefs = std::make_unique<MemoryPreferenceStore>();
    services.prefs = owned->_prefs.get();
  }
  // Must follow the assets step: Localization is built on *services.assets, whether the host's
  // store or the default one.
  if (!services.localization) {
    owned->_localization = std::make_unique<Localization>(*services.assets);
    services.localization = owned->_localization.get();
  }
  return owned;
}

}  // namespace engine
