/*
 * Stores how an image is drawn and keeps its fill fraction within 0..1.
 */
#include "engine/ui/Image.h"

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::SetFillAmount(float v) {
  _fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v);
}

void Image::Visit(Fields& f) {
  Graphic::Visit(f);
  f("_sprite", _sprite);
  f("_type", _type);
  f("_fillMethod", _fillMethod);
  f("_fillAmount", _fillAmount);
  f("_fillReversed", _fillReversed);
  // Loaded values bypass the setter, so they are clamped here: 1.5 becomes 1.
  if (f.IsReading()) SetFillAmount(_fillAmount);
}

}  // namespace engine
