#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Screen triangles for UI images and text quads, appended to reused lists. Corners are
// given in the element's local space and placed on screen by its local-to-world matrix
// (an overlay canvas's world space is screen pixels).
class UIMeshBuilder {
 public:
  UIMeshBuilder(std::vector<ScreenVertex>& vertices, std::vector<uint16_t>& indices)
      : _v(vertices), _i(indices) {}

  void SetPlacement(const glm::mat4& localToScreen) { _m = localToScreen; }
  void SetColor(const Color& c) { _color = c; }

  // The whole texture over the rectangle.
  void Quad(const UIRect& r, glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
  // Nine pieces: corners keep their size (border in local units, left, bottom, right, top;
  // scaled down together when the rectangle is too small for them), edges and centre
  // stretch. `textureSize` is the sprite's size in pixels. `part` picks the eight around
  // the centre or the centre alone, for a centre drawn apart.
  enum class SlicePart { All, Border, Centre };
  void Sliced(const UIRect& r, glm::vec4 border, glm::vec2 textureSize,
              SlicePart part = SlicePart::All);
  // The shown share of a filled image.
  void Filled(const UIRect& r, FillMethod method, float amount, bool reversed);

 private:
  void Corner(glm::vec2 local, glm::vec2 uv);
  void Radial(const UIRect& r, float amount, bool reversed);

  std::vector<ScreenVertex>& _v;
  std::vector<uint16_t>& _i;
  glm::mat4 _m{1.0f};
  Color _color = Color::White();
};

}  // namespace engine
