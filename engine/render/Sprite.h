#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

// How a sprite's pixels are made: drawn from a small recipe, or read from a PNG in content.
enum class SpriteShape {
  Png = 0,
  Solid,
  RoundedRect,
  Circle,
  Ring,
  Coin,
  Lock,
  Star,
  Hand,
  Arrow,
  Stripes,
  SoftShadow,
  Infinity,
  Restart,
  // Interface icons.
  Gear,
  Speaker,
  Phone,
  Waves,
  Slash,
  Cross,
  Check,
  Trophy,
  // Booster icons.
  Magnet,
  Shuffle,
  Hammer,
  // Colour symbols: outlines that differ in shape, so colours read apart without hue.
  Triangle,
  Square,
  Diamond,
  Plus,
  Heart,
  Hexagon,
  Moon,
  Drop
};

// A 2D image for UI images and material textures. The renderer turns the recipe into
// pixels on first use; headless runs never do.
class Sprite final : public Asset {
  ENGINE_ASSET(Sprite)
 public:
  SpriteShape _shape = SpriteShape::Solid;
  std::string _file;         // content-relative PNG path, for Png
  glm::ivec2 _size{64, 64};  // pixels
  float _radius = 0;         // corner radius (RoundedRect, SoftShadow), outer radius share (Ring)
  float _thickness = 0;      // line width (Ring, Stripes), blur width (SoftShadow), rim (symbols)
  glm::vec4 _border{0.0f};   // 9-slice insets in pixels: left, bottom, right, top
  Color _color = Color::White();  // recipe colour; images tint it further

  void Visit(Fields& f) override {
    f("_shape", _shape);
    f("_file", _file);
    f("_size", _size);
    f("_radius", _radius);
    f("_thickness", _thickness);
    f("_border", _border);
    f("_color", _color);
  }
  bool Sliced() const { return _border != glm::vec4(0.0f); }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SpriteShape, "Png", "Solid", "RoundedRect", "Circle", "Ring", "Coin",
                  "Lock", "Star", "Hand", "Arrow", "Stripes", "SoftShadow", "Infinity", "Restart",
                  "Gear", "Speaker", "Phone", "Waves", "Slash", "Cross", "Check", "Trophy",
                  "Magnet", "Shuffle", "Hammer", "Triangle", "Square", "Diamond", "Plus", "Heart",
                  "Hexagon", "Moon", "Drop")
