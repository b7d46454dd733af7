/*
 * Tells sprites from text labels; names follow the values' order.
 */
#pragma once
#include "engine/data/Fields.h"

namespace game {

enum class GraphicsType { Sprite = 0, TextLabel = 1 };

}  // namespace game

ENGINE_ENUM_NAMES(game::GraphicsType, "Sprite", "TextLabel")
