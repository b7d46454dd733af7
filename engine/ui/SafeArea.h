#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// Keeps its rectangle off the screen's edges: by the platform's safe-area insets plus an
// authored margin in canvas units. A side anchored to a screen edge moves in by that much
// (a rectangle stretched between two edges narrows, one pinned to an edge moves whole); a
// side anchored elsewhere is left alone. The authored offsets are the starting point, so
// the result follows the insets when they change. The canvas system applies it every frame,
// before its layout groups, so nothing else should move this rectangle.
class SafeArea final : public Component {
  ENGINE_COMPONENT(SafeArea)
 public:
  // left, right, top, bottom, as a layout group's padding.
  glm::vec4 Margins() const { return _margins; }
  void SetMargins(glm::vec4 m) { _margins = m; }
  void Apply();

  void Visit(Fields& f) override;

 private:
  glm::vec4 _margins{0.0f};
  glm::vec2 _authoredMin{0.0f};
  glm::vec2 _authoredMax{0.0f};
  bool _captured = false;
};

}  // namespace engine
