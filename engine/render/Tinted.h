#pragma once
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A component drawn in one colour that other code may set: sprite renderers and text
// labels derive from it, so themes can recolour either through one kind of reference.
class Tinted : public Component {
 public:
  static constexpr std::string_view StaticTypeName = "Tinted";
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
