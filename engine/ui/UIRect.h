#pragma once
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: corner at (x, y), growing right and up.
struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool operator==(const UIRect&) const = default;
};

}  // namespace engine
