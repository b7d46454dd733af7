/*
 * Registers the camera poses as a component rather than an asset.
 */
#include "game/data/LevelCameraSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelCameraSettings)

}  // namespace game
