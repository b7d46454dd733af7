#pragma once
#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class UIDrawKind {
  Graphic,    // draw the graphic, testing the stencil when stencilDepth > 0
  MaskBegin,  // write the graphic's shape into the stencil (depth becomes stencilDepth + 1)
  MaskEnd     // take that shape out again (depth back to stencilDepth)
};

// One step of drawing the interface, in order: the renderer walks the list front to back.
struct UIDrawItem {
  UIDrawKind kind = UIDrawKind::Graphic;
  const Graphic* graphic = nullptr;
  Color color;             // the graphic's colour × tint × the opacity of its groups
  int stencilDepth = 0;    // masks enclosing the graphic
  bool colorWrite = true;  // MaskBegin of a mask that hides its own shape: stencil only
  StencilComparison stencil = StencilComparison::Equal;
  int sortOrder = 0;  // of the canvas it draws with
};

}  // namespace engine
