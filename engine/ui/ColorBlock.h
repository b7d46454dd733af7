#pragma once
#include "engine/core/Color.h"
#include "engine/data/Fields.h"

namespace engine {

// The tints of a control's target graphic per state, and how long a change fades.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of unscaled time

  void Visit(Fields& f) {
    f("normal", normal);
    f("highlighted", highlighted);
    f("pressed", pressed);
    f("disabled", disabled);
    f("fadeDuration", fadeDuration);
  }
};

}  // namespace engine
