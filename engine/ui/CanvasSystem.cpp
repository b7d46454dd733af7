/*
 * Keeps flat lists of canvases, graphics and rectangles, and from them refreshes layout, answers
 * pointer hits and builds the draw list. Items join and leave through Add and Remove, and each
 * stores its own list position in _systemIndex. Hit testing and drawing share one order: canvases
 * compare by sort order, then hierarchy, then enable order, and graphics of one canvas by
 * hierarchy. BuildDrawList sorts the canvases that sort for themselves, then Emit walks each one's
 * subtree, passing opacity and mask depth down.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include "engine/data/Fields.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// The stored index doubles as the membership flag: -1 means not listed, so adding an item twice
// leaves a single entry.
template <class T>
void CanvasSystem::AddTo(std::vector<T*>& v, T& item) {
  if (item._systemIndex >= 0) return;
  item._systemIndex = static_cast<int>(v.size());
  v.push_back(&item);
}

// Removes in constant time by moving the last entry into the gap, so list order is not stable:
// removing A from [A, B, C] leaves [C, B]. Removing an unlisted item does nothing.
template <class T>
void CanvasSystem::RemoveFrom(std::vector<T*>& v, T& item) {
  int i = item._systemIndex;
  if (i < 0) return;
  v[static_cast<size_t>(i)] = v.back();
  v[static_cast<size_t>(i)]->_systemIndex = i;
  v.pop_back();
  // Must come after the moved entry gets its index: when the item is itself the last entry, that
  // step writes i back into it.
  item._systemIndex = -1;
}

namespace {

// Counts the ancestors, so a root has depth 0.
int Depth(const Transform* t) {
  int d = 0;
  for (; t->Parent(); t = t->Parent()) ++d;
  return d;
}

// Pre-order comparison of two objects of one tree: 1 when a comes after b, -1 before, 0
// the same, 2 when they lie in different trees.
int CompareHierarchy(const Transform* a, const Transform* b) {
  if (a == b) return 0;
  int da = Depth(a), db = Depth(b);
  const Transform* x = a;
  const Transform* y = b;
  // Lifts the deeper side until both are level. If they then meet, one object is the other's
  // ancestor.
  while (da > db) {
    x = x->Parent();
    --da;
  }
  while (db > da) {
    y = y->Parent();
    --db;
  }
  if (x == y) return a == x ? -1 : 1;  // an ancestor draws before its descendants
  // Climbs in step until the parents match, which leaves two siblings whose order decides. In
  // different trees both parents end up null together, since the depths are equal.
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  if (!x->Parent()) return 2;
  return x->SiblingIndex() > y->SiblingIndex() ? 1 : -1;
}

// Relies on every non-root canvas having another canvas somewhere above its parent, as neither
// step checks for null.
const Canvas* RootCanvasOf(const Canvas& c) {
  const Canvas* r = &c;
  while (!r->IsRootCanvas()) {
    r = r->GetTransform().Parent()->GetObject().GetComponentInParent<Canvas>();
  }
  return r;
}

}  // namespace

void CanvasSystem::Add(Canvas& c) {
  AddTo(_canvases, c);
  // Grows with each call, so among root canvases of equal sort order the one added last draws on
  // top.
  c._enableOrder = ++_nextCanvasOrder;
}
void CanvasSystem::Remove(Canvas& c) {
  RemoveFrom(_canvases, c);
}
void CanvasSystem::Add(Graphic& g) {
  AddTo(_graphics, g);
}
void CanvasSystem::Remove(Graphic& g) {
  RemoveFrom(_graphics, g);
}
void CanvasSystem::Add(RectTransform& r) {
  AddTo(_rects, r);
}
void CanvasSystem::Remove(RectTransform& r) {
  RemoveFrom(_rects, r);
}

void CanvasSystem::OnStage(FrameStage stage) {
  if (stage == FrameStage::AfterLate) Refresh();
}

void CanvasSystem::Refresh() {
  // Canvases go first because the rectangles are placed inside them, and layout runs last so that
  // it works on settled parents.
  for (Canvas* c : _canvases) c->Refresh();
  // Reparented rectangles take their anchored place in the new parent.
  for (size_t i = 0; i < _rects.size(); ++i) {
    RectTransform* r = _rects[i];
    if (r->_parentSeen != r->GetTransform().Parent()) r->Refresh();
  }
  for (Canvas* c : _canvases) {
    if (c->IsRootCanvas()) LayOut(c->GetObject());
  }
}

// Handles an object before its children, so a nested group lays out within what its parent's group
// has set. An inactive object ends the walk for its whole subtree.
void CanvasSystem::LayOut(Object& o) {
  if (!o.ActiveInHierarchy()) return;
  for (size_t i = 0; i < o.Components().size(); ++i) {
    Component* c = o.Components()[i].get();
    std::string_view type = c->TypeName();
    // A safe area first: the groups below it lay out in the room it leaves.
    if (type == SafeArea::StaticTypeName) {
      if (c->IsActiveAndEnabled()) static_cast<SafeArea*>(c)->Apply();
      continue;
    }
    if (type != HorizontalLayoutGroup::StaticTypeName &&
        type != VerticalLayoutGroup::StaticTypeName) {
      continue;
    }
    if (c->IsActiveAndEnabled()) static_cast<LayoutGroup*>(c)->SetLayout();
  }
  for (Transform* child : o.GetTransform().Children()) LayOut(child->GetObject());
}

bool CanvasSystem::CanvasDrawsAfter(const Canvas& a, const Canvas& b) const {
  if (&a == &b) return false;
  if (a.SortOrder() != b.SortOrder()) return a.SortOrder() > b.SortOrder();
  int h = CompareHierarchy(&a.GetTransform(), &b.GetTransform());
  if (h != 2) return h > 0;
  return RootCanvasOf(a)->_enableOrder > RootCanvasOf(b)->_enableOrder;
}

bool CanvasSystem::DrawsAfter(const Graphic& a, const Graphic& b) const {
  const Canvas* ca = a.GetCanvas();
  const Canvas* cb = b.GetCanvas();
  // A graphic without a canvas sorts below one that has one; two without are unordered.
  if (!ca || !cb) return ca != nullptr;
  ca = ca->SortingCanvas();
  cb = cb->SortingCanvas();
  if (ca != cb) return CanvasDrawsAfter(*ca, *cb);
  return CompareHierarchy(&a.GetTransform(), &b.GetTransform()) == 1;
}

// Climbs from the graphic to the root. A group that ignores its parents ends only the group
// checks, while masks further up must still contain the point. A mask on the graphic's own object
// does not limit it.
bool CanvasSystem::PassesPath(const Graphic& g, glm::vec2 screen) const {
  bool groupsDone = false;
  for (const Transform* t = &g.GetTransform(); t; t = t->Parent()) {
    const Object& o = t->GetObject();
    for (auto& c : o.Components()) {
      if (!c->Enabled()) continue;
      if (!groupsDone) {
        if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get())) {
          if (!cg->BlocksRaycasts()) return false;
          if (cg->IgnoreParentGroups()) groupsDone = true;
          continue;
        }
      }
      if (dynamic_cast<const Mask*>(c.get()) && &o != &g.GetObject()) {
        auto* rt = RectTransform::Of(o);
        if (rt && !rt->ContainsScreenPoint(screen)) return false;
      }
    }
  }
  return true;
}

Graphic* CanvasSystem::Raycast(glm::vec2 screen) const {
  Graphic* best = nullptr;
  for (Graphic* g : _graphics) {
    if (!g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
    RectTransform* rt = g->GetRectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) continue;
    // Graphics under the current best cannot win, so they skip the path walk. A blocked graphic
    // never becomes the best, which lets one beneath it take the hit.
    if (best && !DrawsAfter(*g, *best)) continue;
    if (!g->GetCanvas() || !PassesPath(*g, screen)) continue;
    best = g;
  }
  return best;
}

void CanvasSystem::BuildDrawList(std::vector<UIDrawItem>& out) {
  out.clear();
  _sorted.clear();
  for (Canvas* c : _canvases) {
    if (c->IsActiveAndEnabled() && c->SortingCanvas() == c) _sorted.push_back(c);
  }
  // The arguments are swapped to sort back to front: a precedes b when b draws after a.
  std::sort(_sorted.begin(), _sorted.end(),
            [this](const Canvas* a, const Canvas* b) { return CanvasDrawsAfter(*b, *a); });
  for (Canvas* c : _sorted) {
    Transform* parent = c->GetTransform().Parent();
    // Starts from the parent's opacity because Emit applies the groups on the canvas object
    // itself. Starting from the object would count a 0.5 group twice, giving 0.25.
    float alpha = parent ? CanvasGroup::EffectiveAlpha(parent->GetObject()) : 1.0f;
    Emit(c->GetObject(), alpha, 0, c->SortOrder(), true, out);
  }
}

namespace {
// Below half a step of an 8-bit channel nothing reaches the screen.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;
}  // namespace

// Depth is the number of masks around the object. walkRoot is true only for the canvas being
// listed, which would otherwise return at once as a canvas with its own turn.
void CanvasSystem::Emit(Object& o, float alpha, int depth, int sortOrder, bool walkRoot,
                        std::vector<UIDrawItem>& out) {
  if (!o.ActiveInHierarchy()) return;
  const Graphic* graphic = nullptr;
  const Mask* mask = nullptr;
  for (auto& c : o.Components()) {
    if (!c->Enabled()) continue;
    Component* raw = c.get();
    // These types are final, so their names identify them more cheaply than casts.
    std::string_view type = raw->TypeName();
    if (type == RectTransform::StaticTypeName) continue;
    if (type == Canvas::StaticTypeName) {
      auto* cv = static_cast<Canvas*>(raw);
      if (!walkRoot && cv->SortingCanvas() == cv) return;  // drawn in its own turn
    } else if (type == CanvasGroup::StaticTypeName) {
      auto* cg = static_cast<CanvasGroup*>(raw);
      // Changes this call's copy, so it reaches the children but not the siblings. Under 0.5, a
      // group of 0.4 gives 0.2, or 0.4 if it ignores its parents.
      alpha = (cg->IgnoreParentGroups() ? 1.0f : alpha) * cg->Alpha();
    } else if (type == Mask::StaticTypeName) {
      mask = static_cast<Mask*>(raw);
    } else if (auto* g = dynamic_cast<Graphic*>(raw)) {
      if (!graphic) graphic = g;
    }
  }
  if (graphic && !RectTransform::Of(o)) graphic = nullptr;  // nowhere to draw it
  int childDepth = depth;
  if (graphic) {
    UIDrawItem item;
    item.graphic = graphic;
    Color c = graphic->GetColor();
    Color t = graphic->Tint();
    item.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
    item.stencilDepth = depth;
    item.stencil = graphic->StencilTest();
    item.sortOrder = sortOrder;
    // A mask counts only alongside a graphic with a rectangle; without one the children keep the
    // same depth.
    if (mask) {
      item.kind = UIDrawKind::MaskBegin;
      item.colorWrite = mask->ShowMaskGraphic();
      childDepth = depth + 1;
    }
    // A graphic nobody can see (a clear tap area, a faded-out panel) would still cost the
    // pixels it covers; a mask is kept, since what it clips needs its stencil.
    if (mask || item.color.a > kInvisibleAlpha) out.push_back(item);
  }
  for (Transform* child : o.GetTransform().Children()) {
    Emit(child->GetObject(), alpha, childDepth, sortOrder, false, out);
  }
  // Follows all the children, so begin and end items nest like brackets, and carries the same
  // depth as its begin item.
  if (graphic && mask) {
    UIDrawItem end;
    end.kind = UIDrawKind::MaskEnd;
    end.graphic = graphic;
    end.stencilDepth = depth;
    end.sortOrder = sortOrder;
    out.push_back(end);
  }
}

}  // namespace engine
