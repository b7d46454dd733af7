#pragma once
#include "engine/ui/Image.h"

namespace engine {

// An image whose stencil test is inverted: under a mask it draws everywhere except inside
// the mask's shape, which is how a dimming layer shows a hole.
class CutoutImage : public Image {
  ENGINE_COMPONENT(CutoutImage)
 public:
  StencilComparison StencilTest() const override { return StencilComparison::NotEqual; }
};

}  // namespace engine
