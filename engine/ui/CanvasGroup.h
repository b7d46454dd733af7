#pragma once
#include "engine/core/Component.h"

namespace engine {

class Object;

// Opacity and pointer rules for a whole subtree. Nested groups multiply their opacity and
// combine their flags, up to a group that ignores its parents.
class CanvasGroup final : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  // False lets taps pass through to whatever lies under the subtree.
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

  // The combined rules of every group on and above an object.
  static float EffectiveAlpha(const Object& o);
  static bool EffectiveInteractable(const Object& o);
  static bool EffectiveBlocksRaycasts(const Object& o);

  void Visit(Fields& f) override;

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
