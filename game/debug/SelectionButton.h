/*
 * Holds one choice's press and selection state and leaves its reactions open to subclasses through
 * virtual hooks. Initialize supplies the group and looks up the components; pointer events then
 * arrive at OnPressed and OnReleased, with Update running in between, and Select and Deselect call
 * OnSelected and OnDeselected.
 */
#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/debug/SelectionGroupScrollRect.h"

namespace game {

// One of a row of mutually exclusive choices: a press that stays put selects it (it grows)
// and deselects the others; a press that travels past the strip's threshold drags the
// strip instead.
class SelectionButton : public engine::Component {
  ENGINE_COMPONENT(SelectionButton)
 public:
  virtual void Initialize(const std::vector<SelectionButton*>& group);
  virtual void OnPressed();
  virtual void OnReleased();
  // The default deselects the rest of the group; an override that does not call it loses that
  // exclusivity.
  virtual void OnSelected();
  virtual void OnDeselected() {}
  virtual void ApplyInfo(engine::AssetRef<engine::Sprite> sprite);

  void Select();
  void Deselect();
  void SetSelectionListener(std::function<void(int)> listener) {
    _onSelected = std::move(listener);
  }
  void AnimateSelection(float upscaleValue, float pulseDuration);
  void AnimateDeselection(float pulseDuration);

  bool IsSelectable() const { return _isSelectable; }
  bool IsSelected() const { return _isSelected; }
  float BaseScale() const { return _baseScale; }
  // Looked up in Initialize, so empty until then, as is ButtonImage.
  engine::Button* Button() const { return _button.Get(); }
  engine::Image* ButtonImage() const { return _buttonImage.Get(); }

  void Visit(engine::Fields& f) override {
    f("_icon", _icon);
    f("_groupScrollRect", _groupScrollRect);
    f("isSelectable", _isSelectable);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override { _onSelected = nullptr; }
  void ScaleTo(float scale, float duration);

 private:
  engine::Ref<engine::Image> _icon;
  engine::Ref<SelectionGroupScrollRect> _groupScrollRect;
  bool _isSelectable = true;
  bool _isSelected = false;
  // Null entries and this button itself are left out; a neighbour destroyed later is skipped
  // through its Ref.
  std::vector<engine::Ref<SelectionButton>> _groupOtherButtons;
  // Local x scale at Awake. Selecting and deselecting both scale from it, so repeated pulses do
  // not add up.
  float _baseScale = 1;
  bool _isPressing = false;
  // Stays set for the rest of a press once it counts as a drag; the next OnPressed clears it.
  bool _isScrollingInitiated = false;
  glm::vec3 _touchPivot{0.0f};
  std::function<void(int)> _onSelected;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _buttonImage;
  engine::Tween _scaleTween;
};

// Pointer handling for a selection button.
class ExtensionMethods {
 public:
  static void ApplySelectionAttributes(SelectionButton& button, std::function<void()> push,
                                       std::function<void()> release, bool playHaptic,
                                       float pressDownscale, float pulseDuration);
};

}  // namespace game
