/*
 * Fits root canvases to the window and answers which canvas another one sorts and scales with.
 * Enabling registers the canvas with CanvasSystem, which then calls Refresh each frame. Refresh
 * derives one scale from the screen and the reference resolution and writes it, with the matching
 * size, into the object's transform and RectTransform. Nested canvases are not placed here; they
 * take their scale from the root above them.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include "engine/data/Fields.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

void Canvas::Visit(Fields& f) {
  f("_sortOrder", _sortOrder);
  f("_overrideSorting", _overrideSorting);
  f("_referenceResolution", _referenceResolution);
  f("_matchWidthOrHeight", _matchWidthOrHeight);
  // Reading fills the fields directly, so the values go through the setters to be clamped: at
  // least 1 per axis for the resolution, which ScaleFactor divides by, and 0 to 1 for the match.
  if (f.IsReading()) {
    SetReferenceResolution(_referenceResolution);
    SetMatchWidthOrHeight(_matchWidthOrHeight);
  }
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
  _referenceResolution = glm::max(r, glm::vec2(1.0f));
}

void Canvas::SetMatchWidthOrHeight(float m) {
  _matchWidthOrHeight = m < 0 ? 0 : (m > 1 ? 1 : m);
}

void Canvas::Awake() {
  if (!GetObject().GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
  // Pointer events come with the first canvas.
  GetWorld().System<PointerEvents>();
  GetWorld().System<UIRenderPass>();
}

void Canvas::OnEnable() {
  GetWorld().System<CanvasSystem>().Add(*this);
  // Places the canvas at once instead of leaving it unplaced until the system's next refresh.
  Refresh();
}

void Canvas::OnDisable() {
  GetWorld().System<CanvasSystem>().Remove(*this);
}

bool Canvas::IsRootCanvas() const {
  Transform* p = GetTransform().Parent();
  // The search starts at the parent, so the canvas cannot find itself.
  return !p || !p->GetObject().GetComponentInParent<Canvas>();
}

const Canvas* Canvas::SortingCanvas() const {
  const Canvas* c = this;
  // A canvas that is not a root has a parent and a canvas above it, so the step up needs no null
  // checks.
  while (!c->IsRootCanvas() && !c->_overrideSorting) {
    c = c->GetTransform().Parent()->GetObject().GetComponentInParent<Canvas>();
  }
  return c;
}

float Canvas::ScaleFactor() const {
  if (!IsRootCanvas()) {
    return GetTransform().Parent()->GetObject().GetComponentInParent<Canvas>()->ScaleFactor();
  }
  const Screen& s = GetWorld().System<Screen>();
  // Blend in log space so that 2x wider and 2x narrower are symmetric.
  float w = std::log2(static_cast<float>(s.Width()) / _referenceResolution.x);
  float h = std::log2(static_cast<float>(s.Height()) / _referenceResolution.y);
  // With a 1080x1920 reference, a 2160x1920 screen and a match of 0.5, w is 1 and h is 0, giving
  // 2^0.5, about 1.41.
  return std::exp2(w + (h - w) * _matchWidthOrHeight);
}

void Canvas::Refresh() {
  auto* rt = GetObject().GetComponent<RectTransform>();
  if (!rt) return;
  if (!IsRootCanvas()) {
    rt->_drivenByCanvas = false;
    return;
  }
  const Screen& s = GetWorld().System<Screen>();
  float scale = ScaleFactor();
  glm::vec2 screen(static_cast<float>(s.Width()), static_cast<float>(s.Height()));
  glm::vec2 size = screen / scale;
  Transform& t = GetTransform();
  glm::vec3 centre(screen * 0.5f, 0.0f);
  // Compares before writing, so an unchanged window costs no transform updates; the small
  // tolerances absorb rounding in the world position and scale.
  bool moved = glm::distance(t.Position(), centre) > 1e-3f ||
               glm::distance(t.LossyScale(), glm::vec3(scale, scale, 1.0f)) > 1e-6f ||
               rt->_sizeDelta != size || rt->_anchorMin != glm::vec2(0.0f) ||
               rt->_anchorMax != glm::vec2(0.0f) || rt->_pivot != glm::vec2(0.5f) ||
               !rt->_drivenByCanvas;
  if (!moved) return;
  rt->_drivenByCanvas = true;
  rt->_anchorMin = rt->_anchorMax = glm::vec2(0.0f);
  rt->_pivot = glm::vec2(0.5f);
  rt->_sizeDelta = size;
  rt->_anchoredPosition = glm::vec2(0.0f);
  glm::vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : glm::vec3(1.0f);
  t.SetRotation(glm::quat(1, 0, 0, 0));
  // Dividing by the parent's world scale cancels it, so the canvas ends up at `scale` even under a
  // scaled parent.
  t.SetLocalScale(glm::vec3(scale, scale, 1.0f) / parentScale);
  t.SetPosition(centre);
  rt->Refresh();
}

}  // namespace engine
