/*
 * Sizes and places child rectangles along a main axis that the subclass picks. SetLayout measures
 * the children in a first pass, decides how to divide the room, then places them in a second. A
 * rebuild walks down the tree, since a nested group reads the rectangle its parent has just set.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Visit(Fields& f) {
  f("_padding", _padding);
  f("_spacing", _spacing);
  f("_childAlignment", _childAlignment);
  f("_childControlWidth", _childControlWidth);
  f("_childControlHeight", _childControlHeight);
  f("_childForceExpandWidth", _childForceExpandWidth);
  f("_childForceExpandHeight", _childForceExpandHeight);
}

namespace {
RectTransform* LaidOutChild(Transform* t) {
  Object& o = t->GetObject();
  // Both passes use this test, so a skipped child adds neither size nor spacing.
  if (!o.ActiveSelf() || o.IsDestroying()) return nullptr;
  return RectTransform::Of(o);
}
}  // namespace

void LayoutGroup::SetLayout() {
  auto* self = RectTransform::Of(GetObject());
  if (!self) return;
  const int main = MainAxis();
  const int cross = 1 - main;
  UIRect r = self->Rect();
  // Inner box in "from the top-left" terms: x grows right, y grows down.
  glm::vec2 inner(r.width - _padding.x - _padding.y, r.height - _padding.z - _padding.w);
  glm::vec2 start(_padding.x, _padding.z);
  const bool control[2] = {_childControlWidth, _childControlHeight};
  const bool expand[2] = {_childForceExpandWidth, _childForceExpandHeight};
  glm::vec2 align = AlignmentFactors(_childAlignment);

  int count = 0;
  float total = 0;
  for (Transform* t : GetTransform().Children()) {
    if (RectTransform* c = LaidOutChild(t)) {
      total += c->Size()[main];
      ++count;
    }
  }
  // Also guards the divisions by count below.
  if (count == 0) return;
  const float spacings = _spacing * static_cast<float>(count - 1);
  total += spacings;
  // Controlled and expanded: equal shares of the room, whatever the children's sizes were.
  const bool share = control[main] && expand[main];
  const float shareSize = (inner[main] - spacings) / static_cast<float>(count);
  // Spare room is split between slots, not sizes. With 320 of room, spacing 10 and three children
  // of 50, total is 170 and extra 50, giving slots of 100 at 0, 110 and 220.
  float extra = !share && expand[main] && total < inner[main] ? (inner[main] - total) / count : 0;
  float pos = start[main];
  // With no room handed out, the block moves as a whole. If it is too long the difference is
  // negative: 170 in 150 at factor 0.5 starts at -10, overflowing both ends equally.
  if (!share && extra == 0) pos += (inner[main] - total) * align[main];

  for (Transform* t : GetTransform().Children()) {
    RectTransform* c = LaidOutChild(t);
    if (!c) continue;
    glm::vec2 size = c->Size();
    float slot = share ? shareSize : size[main] + extra;
    if (share) size[main] = slot;
    if (control[cross] && expand[cross]) size[cross] = inner[cross];
    glm::vec2 at;  // child's top-left corner, measured from the group's top-left
    at[main] = pos + (slot - size[main]) * align[main];
    at[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
    pos += slot + _spacing;

    glm::vec2 pivot = c->Pivot();
    // Converts the top-left corner to a pivot position, with y up from the top-left anchor. A 100
    // by 40 child at (10, 20) with a central pivot goes to (60, -40).
    c->Place({0, 1}, {0, 1}, size, {at.x + size.x * pivot.x, -(at.y + size.y * (1 - pivot.y))});
  }
}

void LayoutGroup::RebuildLayoutImmediate(RectTransform& root) {
  Object& o = root.GetObject();
  if (!o.ActiveInHierarchy()) return;
  for (auto* g : o.GetComponents<LayoutGroup>()) {
    if (g->Enabled()) g->SetLayout();
  }
  for (Transform* child : o.GetTransform().Children()) {
    // Descent stops at a child without a RectTransform, so groups below it are not reached.
    if (auto* rt = RectTransform::Of(child->GetObject())) RebuildLayoutImmediate(*rt);
  }
}

}  // namespace engine
