/*
 * Turns a press into either a selection or a drag of the surrounding strip. Initialize wires a
 * pointer relay to OnPressed and OnReleased; between the two, Update watches how far the pointer
 * has moved and may hand the press to the scroll rect. The release then reads
 * _isScrollingInitiated to choose between Select and stopping the strip. Select reaches the rest
 * of the group through OnSelected, so choices exclude each other only after Initialize has
 * supplied the group.
 */
#include "game/debug/SelectionButton.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/services/HapticManager.h"
#include "game/ui/PointerEventRelay.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectionButton)

namespace {
constexpr float kSelectedScale = 1.15f;
constexpr float kSelectionPulse = 0.15f;
}  // namespace

// The size is read once, from x alone, when the handlers are attached, and later presses scale
// evenly from that value. With a scale of 1, pressDownscale 0.1 and pulseDuration 0.3, a press
// shrinks the button to 0.9 over 0.15 s.
void ExtensionMethods::ApplySelectionAttributes(SelectionButton& button, std::function<void()> push,
                                                std::function<void()> release, bool playHaptic,
                                                float pressDownscale, float pulseDuration) {
  PointerEventRelay& relay = PointerEventRelay::Replace(button.GetObject());
  const float scale = button.GetTransform().LocalScale().x;
  engine::Ref<SelectionButton> target = &button;
  relay.PointerUp.Subscribe([release](engine::PointerEventData&) {
    if (release) release();
  });
  relay.PointerDown.Subscribe(
      [target, push, playHaptic, pressDownscale, pulseDuration, scale](engine::PointerEventData&) {
        if (!target) return;
        target->GetWorld().System<engine::TweenSystem>().LocalScale(
            target->GetTransform(), glm::vec3(scale * (1 - pressDownscale)), pulseDuration * 0.5f);
        if (playHaptic && target->IsSelectable() && HapticManager::Instance()) {
          HapticManager::Instance()->Play(engine::HapticTypes::LightImpact);
        }
        if (push) push();
      });
}

void SelectionButton::Awake() {
  _baseScale = GetTransform().LocalScale().x;
}

void SelectionButton::Initialize(const std::vector<SelectionButton*>& group) {
  _button = GetComponent<engine::Button>();
  _buttonImage = GetComponent<engine::Image>();
  _groupOtherButtons.clear();
  for (SelectionButton* other : group) {
    // Leaving itself out matters on a repeat selection: OnSelected would otherwise deselect this
    // button and shrink it.
    if (other && other != this) _groupOtherButtons.emplace_back(other);
  }
  engine::Ref<SelectionButton> self = this;
  ExtensionMethods::ApplySelectionAttributes(
      *this,
      [self] {
        if (self) self->OnPressed();
      },
      [self] {
        if (self) self->OnReleased();
      },
      true, 0, 0.3f);
}

void SelectionButton::OnPressed() {
  const glm::vec2 p = SelectionGroupScrollRect::PointerPosition(GetWorld().GetInput());
  _touchPivot = {p, 0};
  _isPressing = true;
  _isScrollingInitiated = false;
}

void SelectionButton::Update() {
  // Hands over once per press: calling StartScrolling again would reset the strip's pivot every
  // frame. Without a scroll rect no press becomes a drag, so each release goes to Select.
  if (!_isPressing || !_groupScrollRect || _isScrollingInitiated) return;
  const glm::vec2 p = SelectionGroupScrollRect::PointerPosition(GetWorld().GetInput());
  if (glm::distance(glm::vec3(p, 0), _touchPivot) > _groupScrollRect->ScrollThreshold()) {
    _isScrollingInitiated = true;
    _groupScrollRect->StartScrolling();
  }
}

void SelectionButton::OnReleased() {
  _isPressing = false;
  // The press tweens the button to the size captured in Initialize, so a selected one has to grow
  // back here even when the press became a drag.
  if (_isSelectable && _isSelected) ScaleTo(_baseScale * kSelectedScale, kSelectionPulse);
  if (!_isScrollingInitiated) {
    Select();
  } else if (_groupScrollRect) {
    _groupScrollRect->StopScrolling();
  }
}

void SelectionButton::Select() {
  if (!_isSelectable) return;
  ScaleTo(_baseScale * kSelectedScale, kSelectionPulse);
  // Runs before the flag is set, so on a first selection an override still sees IsSelected() as
  // false.
  OnSelected();
  _isSelected = true;
}

void SelectionButton::Deselect() {
  if (!_isSelected) return;
  ScaleTo(_baseScale, kSelectionPulse);
  OnDeselected();
  _isSelected = false;
}

void SelectionButton::OnSelected() {
  for (auto& other : _groupOtherButtons) {
    if (other) other->Deselect();
  }
}

// Changes the size only, not the selected flag: 0.2 on a base of 0.5 gives 0.6.
void SelectionButton::AnimateSelection(float upscaleValue, float pulseDuration) {
  ScaleTo((upscaleValue + 1) * _baseScale, pulseDuration);
}

void SelectionButton::AnimateDeselection(float pulseDuration) {
  ScaleTo(_baseScale, pulseDuration);
}

void SelectionButton::ApplyInfo(engine::AssetRef<engine::Sprite> sprite) {
  if (_icon) _icon->SetSprite(std::move(sprite));
}

void SelectionButton::ScaleTo(float scale, float duration) {
  // The latest change of size wins over one still running.
  _scaleTween.Kill();
  _scaleTween = GetWorld()
                    .System<engine::TweenSystem>()
                    .LocalScale(GetTransform(), glm::vec3(scale), duration)
                    .SetTarget(this);
}

}  // namespace game
