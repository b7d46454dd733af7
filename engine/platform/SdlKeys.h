#pragma once
#include "engine/core/Input.h"

namespace engine {

// SDL key codes to the engine's keys; Key::None for keys the game does not know.
Key SdlKeyToKey(int sdlKeycode);

}  // namespace engine
