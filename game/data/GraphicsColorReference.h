#pragma once
#include "engine/core/Color.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "game/data/GraphicsType.h"

namespace game {

// A colour shared by every themed sprite or label that names it; palettes overwrite it and
// it keeps the last colour written for the rest of the run.
class GraphicsColorReference final : public engine::Asset {
  ENGINE_ASSET(GraphicsColorReference)
 public:
  const engine::Color& Color() const { return _color; }
  void SetColor(const engine::Color& color) { _color = color; }
  game::GraphicsType GraphicsType() const { return _graphicsType; }

  void Visit(engine::Fields& f) override {
    f("_color", _color);
    f("_graphicsType", _graphicsType);
  }

 private:
  engine::Color _color = engine::Color::White();
  game::GraphicsType _graphicsType = game::GraphicsType::Sprite;
};

}  // namespace game
