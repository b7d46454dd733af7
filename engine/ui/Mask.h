#pragma once
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// Clips its subtree to the shape of the graphic on the same object: the renderer writes
// that shape into the stencil, and pointer hits outside it do not reach the subtree.
class Mask final : public Component {
  ENGINE_COMPONENT(Mask)
 public:
  // False writes the stencil without drawing the shape itself.
  bool ShowMaskGraphic() const { return _showMaskGraphic; }
  void SetShowMaskGraphic(bool v) { _showMaskGraphic = v; }

  void Visit(Fields& f) override { f("_showMaskGraphic", _showMaskGraphic); }

 private:
  bool _showMaskGraphic = true;
};

}  // namespace engine
