/*
 * Passes the click on to the game manager's restart; with no manager present, nothing happens.
 */
#include "game/ui/RestartButton.h"

#include "engine/data/Operations.h"
#include "engine/data/TypeRegistry.h"
#include "game/flow/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RestartButton)
ENGINE_REGISTER_OPERATION(RestartButton, RestartLevel)

void RestartButton::RestartLevel() {
  if (GameManager* manager = GameManager::Instance()) manager->Restart();
}

}  // namespace game
