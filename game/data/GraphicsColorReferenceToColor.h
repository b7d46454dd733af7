#pragma once
#include "engine/core/Color.h"
#include "engine/data/Fields.h"
#include "game/data/GraphicsColorReference.h"

namespace game {

// The colour a palette gives one shared reference.
struct GraphicsColorReferenceToColor {
  engine::AssetRef<GraphicsColorReference> ColorReference;
  engine::Color Color = engine::Color::White();

  void Visit(engine::Fields& f) {
    f("ColorReference", ColorReference);
    f("Color", Color);
  }
};

}  // namespace game
