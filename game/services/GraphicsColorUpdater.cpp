/*
 * Paints the label or the sprite, chosen by the reference's graphics type, once in Start; a
 * missing reference or target is skipped.
 */
#include "game/services/GraphicsColorUpdater.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GraphicsColorUpdater)

void GraphicsColorUpdater::Start() {
  if (!_colorReference) return;
  const auto& target =
      _colorReference->GraphicsType() == GraphicsType::TextLabel ? _textLabel : _spriteRenderer;
  if (target) target->SetColor(_colorReference->Color());
}

}  // namespace game
