#include "engine/render/TextLabel3D.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextLabel3D)

void TextLabel3D::Visit(Fields& f) {
  f("_text", _text);
  f("_color", _color);
  f("_size", _size);
  f("_alignment", _alignment);
}

}  // namespace engine
