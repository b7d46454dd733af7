/*
 * Registers the CameraSettings asset type; its behaviour is inline in the header.
 */
#include "game/data/CameraSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_ASSET(CameraSettings)

}  // namespace game
