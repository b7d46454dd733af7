/*
 * Computes a rectangle's offsets afresh from a captured starting pair, the current insets and the
 * margins, so repeated calls to Apply don't add up. Anchors decide, per axis, which sides move.
 */
#include "engine/ui/SafeArea.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SafeArea)

void SafeArea::Visit(Fields& f) {
  f("_margins", _margins);
}

void SafeArea::Apply() {
  RectTransform* rt = RectTransform::Of(GetObject());
  if (!rt) return;
  // Captured once: taking the offsets again after a move would count the insets twice.
  if (!_captured) {
    _authoredMin = rt->OffsetMin();
    _authoredMax = rt->OffsetMax();
    _captured = true;
  }
  const Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
  // Insets are divided by this to match the margins' canvas units: inset 88, scale 2 and margin 10
  // give 54.
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const ScreenInsets& in = GetWorld().System<Screen>().SafeAreaInsets();
  // Per axis, the room kept at the low edge (left, bottom) and at the high one.
  const glm::vec2 low = glm::vec2(_margins.x, _margins.w) + glm::vec2(in.left, in.bottom) / scale;
  const glm::vec2 high = glm::vec2(_margins.y, _margins.z) + glm::vec2(in.right, in.top) / scale;
  glm::vec2 min = _authoredMin, max = _authoredMax;
  const glm::vec2 anchorMin = rt->AnchorMin(), anchorMax = rt->AnchorMax();
  for (int i = 0; i < 2; ++i) {
    // Both offsets shift equally, so the size is kept.
    if (anchorMin[i] == 0 && anchorMax[i] == 0) {
      min[i] += low[i];
      max[i] += low[i];
    } else if (anchorMin[i] == 1 && anchorMax[i] == 1) {
      min[i] -= high[i];
      max[i] -= high[i];
    } else {
      // Anchors 0 and 1 pull both sides inward; 0.5 and 0.5 change nothing.
      if (anchorMin[i] == 0) min[i] += low[i];
      if (anchorMax[i] == 1) max[i] -= high[i];
    }
  }
  // Only a real change relays the subtree out.
  if (glm::distance(min, rt->OffsetMin()) > 1e-3f) rt->SetOffsetMin(min);
  if (glm::distance(max, rt->OffsetMax()) > 1e-3f) rt->SetOffsetMax(max);
}

}  // namespace engine
