#include "engine/ui/CanvasGroup.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/Object.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)
// Clips fade panels through their group.
ENGINE_REGISTER_ANIMATED_PROPERTY("CanvasGroup.alpha", [](Object& o, float v) {
  if (auto* g = o.GetComponent<CanvasGroup>()) g->SetAlpha(v);
})

void CanvasGroup::Visit(Fields& f) {
  f("_alpha", _alpha);
  f("_interactable", _interactable);
  f("_blocksRaycasts", _blocksRaycasts);
  f("_ignoreParentGroups", _ignoreParentGroups);
  if (f.IsReading()) SetAlpha(_alpha);
}

namespace {
// Walks the groups that apply to an object, nearest first; fn returns false to stop.
template <class Fn>
void ForEachGroup(const Object& o, Fn fn) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
    for (auto& c : t->GetObject().Components()) {
      // The type is final, so its name identifies it more cheaply than a cast.
      if (c->TypeName() != CanvasGroup::StaticTypeName) continue;
      auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->Enabled() || g->GetObject().IsDestroying()) continue;
      if (!fn(*g) || g->IgnoreParentGroups()) return;
    }
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Object& o) {
  float a = 1;
  ForEachGroup(o, [&](const CanvasGroup& g) {
    a *= g.Alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const Object& o) {
  bool v = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { return v = g.Interactable(); });
  return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Object& o) {
  bool v = true;
  ForEachGroup(o, [&](const CanvasGroup& g) { return v = g.BlocksRaycasts(); });
  return v;
}

}  // namespace engine
