#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Tinted.h"
#include "game/data/GraphicsColorReference.h"

namespace game {

// Gives a themed sprite or label its reference's colour on its first frame; later changes
// of the reference are not followed, so the theme must be applied before.
class GraphicsColorUpdater final : public engine::Component {
  ENGINE_COMPONENT(GraphicsColorUpdater)
 public:
  void Visit(engine::Fields& f) override {
    f("_colorReference", _colorReference);
    f("_spriteRenderer", _spriteRenderer);
    f("_textLabel", _textLabel);
  }

 protected:
  void Start() override;

 private:
  engine::AssetRef<GraphicsColorReference> _colorReference;
  engine::Ref<engine::Tinted> _spriteRenderer;
  engine::Ref<engine::Tinted> _textLabel;
};

}  // namespace game
