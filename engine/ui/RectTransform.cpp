/*
 * Computes a rectangle's size from its anchors and its parent's size, and writes the matching
 * local x and y to the Transform. WriteLocalPosition remembers what it wrote, and Pull later
 * compares the Transform with it to turn outside moves into anchored position. A change of size,
 * pivot or anchors also refreshes the children, whose placement is measured from this rectangle; a
 * plain move does not, since they follow through the Transform hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform)

void RectTransform::Visit(Fields& f) {
  if (!f.IsReading()) Pull();  // a copy takes moves made on the Transform
  f("_anchorMin", _anchorMin);
  f("_anchorMax", _anchorMax);
  f("_pivot", _pivot);
  f("_anchoredPosition", _anchoredPosition);
  f("_sizeDelta", _sizeDelta);
  // Stops the next Pull from treating the old Transform position as a move and shifting the values
  // just read.
  if (f.IsReading()) _hasWritten = false;
}

void RectTransform::OnEnable() {
  GetWorld().System<CanvasSystem>().Add(*this);
  Refresh();
}

void RectTransform::OnDisable() {
  GetWorld().System<CanvasSystem>().Remove(*this);
}

// If (50, 20) was written and the Transform now says (60, 20), the anchored x grows by 10. Does
// nothing before the first write. The fields are mutable because const getters call this.
void RectTransform::Pull() const {
  if (!_hasWritten || _drivenByCanvas) return;
  glm::vec2 local(GetTransform().LocalPosition());
  if (local != _written) {
    _anchoredPosition += local - _written;
    _written = local;
  }
}

RectTransform* RectTransform::Of(const Object& o) {
  // The type is final, so its name identifies it more cheaply than a cast.
  for (auto& c : o.Components()) {
    if (c->TypeName() == StaticTypeName) {
      return static_cast<RectTransform*>(c.get());
    }
  }
  return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  Transform* p = GetTransform().Parent();
  return p ? RectTransform::Of(p->GetObject()) : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
  RectTransform* p = ParentRect();
  return p ? p->Size() : glm::vec2(0.0f);
}

UIRect RectTransform::ParentRectOrEmpty() const {
  RectTransform* p = ParentRect();
  return p ? p->Rect() : UIRect{};
}

// Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give 380. Climbs the chain of
// parent rectangles on each call.
glm::vec2 RectTransform::Size() const {
  return (_anchorMax - _anchorMin) * ParentSize() + _sizeDelta;
}

UIRect RectTransform::Rect() const {
  glm::vec2 s = Size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
  UIRect r = Rect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.y + r.height, 0),
          glm::vec3(r.x + r.width, r.y + r.height, 0), glm::vec3(r.x + r.width, r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  auto c = LocalCorners();
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  for (auto& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
  return c;
}

glm::vec2 RectTransform::ScreenPointToLocal(glm::vec2 screen) const {
  return glm::vec2(GetTransform().InverseTransformPoint(glm::vec3(screen, 0.0f)));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  return Rect().Contains(ScreenPointToLocal(screen));
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Pull();
  return _anchoredPosition;
}

glm::vec3 RectTransform::AnchoredPosition3D() const {
  Pull();
  return {_anchoredPosition, GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  Pull();
  _anchoredPosition = p;
  WriteLocalPosition();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 p) {
  Pull();
  _anchoredPosition = glm::vec2(p);
  glm::vec3 local = GetTransform().LocalPosition();
  local.z = p.z;
  GetTransform().SetLocalPosition(local);
  WriteLocalPosition();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  SetAnchors(v, _anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  SetAnchors(_anchorMin, v);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Pull();
  _anchorMin = min;
  _anchorMax = max;
  Refresh();
}

// The anchored position stays, so the rectangle shifts: with equal anchors and width 100, pivot x
// from 0.5 to 0 moves it 50 right.
void RectTransform::SetPivot(glm::vec2 v) {
  Pull();
  _pivot = v;
  Refresh();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Pull();
  _sizeDelta = v;
  Refresh();
}

glm::vec2 RectTransform::OffsetMin() const {
  Pull();
  return _anchoredPosition - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
  Pull();
  return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 d = v - OffsetMin();
  _sizeDelta -= d;
  _anchoredPosition += d * (glm::vec2(1.0f) - _pivot);
  Refresh();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 d = v - OffsetMax();
  _sizeDelta += d;
  _anchoredPosition += d * _pivot;
  Refresh();
}

void RectTransform::Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                          glm::vec2 anchoredPosition) {
  Pull();
  // The parent is compared too, so an element moved under another parent is placed again even with
  // equal values.
  if (anchorMin == _anchorMin && anchorMax == _anchorMax && sizeDelta == _sizeDelta &&
      anchoredPosition == _anchoredPosition && _parentSeen == GetTransform().Parent()) {
    return;
  }
  bool resized = anchorMin != _anchorMin || anchorMax != _anchorMax || sizeDelta != _sizeDelta;
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _sizeDelta = sizeDelta;
  _anchoredPosition = anchoredPosition;
  WriteLocalPosition();
  if (resized) RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Pull();
  int a = axis == 0 ? 0 : 1;
  float span = (_anchorMax[a] - _anchorMin[a]) * ParentSize()[a];
  _sizeDelta[a] = size - span;
  Refresh();
}

// With a parent 400 by 200 and pivot 0.5, its minimum is (-200, -100); anchors at 0 and an
// anchored position of (10, 20) give local (-190, -80).
void RectTransform::WriteLocalPosition() {
  _parentSeen = GetTransform().Parent();
  if (_drivenByCanvas) return;
  UIRect pr = ParentRectOrEmpty();
  glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  glm::vec2 xy = pr.Min() + anchor * pr.Size() + _anchoredPosition;
  glm::vec3 local = GetTransform().LocalPosition();
  if (local.x != xy.x || local.y != xy.y) GetTransform().SetLocalPosition({xy, local.z});
  _written = xy;
  _hasWritten = true;
}

void RectTransform::Refresh() {
  // Must come first, or the write would undo a move made on the Transform.
  Pull();
  WriteLocalPosition();
  RefreshChildren();
}

void RectTransform::RefreshChildren() {
  for (Transform* child : GetTransform().Children()) {
    Object& o = child->GetObject();
    if (o.IsDestroying()) continue;
    // A child without a rectangle ends the descent, since nothing below it is measured against
    // this one.
    if (auto* rt = RectTransform::Of(o)) {
      rt->Refresh();
    }
  }
}

}  // namespace engine
