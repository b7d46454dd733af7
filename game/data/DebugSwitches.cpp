/*
 * Opens the panel by either switch; the command line's skips the settings lookup.
 */
#include "game/data/DebugSwitches.h"

#include "game/data/CheatsSettings.h"
#include "game/data/SettingsFacade.h"

namespace game {

bool DebugSwitches::PanelAllowed() {
  return _enabledFromCommandLine || SettingsFacade::Instance().CheatsSettings().PanelEnabled();
}

}  // namespace game
