/*
 * Enters the label in the world's label render pass while it is enabled and lists its fields for a
 * visitor; the pass does the drawing through a plain pointer to the label.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextLabel3DRenderPass.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextLabel3D)

void TextLabel3D::OnEnable() {
  GetWorld().System<TextLabel3DRenderPass>().Add(*this);
}

void TextLabel3D::OnDisable() {
  if (auto* pass = GetWorld().FindSystem<TextLabel3DRenderPass>()) pass->Remove(*this);
}

void TextLabel3D::Visit(Fields& f) {
  f("_text", _text);
  f("_color", _color);
  f("_size", _size);
  f("_alignment", _alignment);
  f("_font", _font);
  f("_outlineWidth", _outlineWidth);
  f("_outlineColor", _outlineColor);
}

}  // namespace engine
