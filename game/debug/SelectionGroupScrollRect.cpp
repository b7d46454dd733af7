/*
 * Drags a content strip sideways inside a viewport, clamped to limits worked out beforehand from
 * their sizes. Initialize places the strip, sets the limits and listens for presses on the
 * content. StartScrolling records where the pointer and the strip are, and Update places the strip
 * from those two values until StopScrolling. A selection button can start and stop the same drag.
 */
#include "game/debug/SelectionGroupScrollRect.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/PointerEventRelay.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectionGroupScrollRect)

glm::vec2 SelectionGroupScrollRect::PointerPosition(const engine::Input& input) {
  return input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
}

void SelectionGroupScrollRect::Initialize() {
  if (_isInitialized) return;
  ResetContentPosition();
  UpdateScrollBorders();
  AddTriggerOnContent();
  _isInitialized = true;
}

void SelectionGroupScrollRect::ResetContentPosition() {
  if (!_content) return;
  // Both offsets shift by the same amount: 50 and 450 become 0 and 400.
  const glm::vec2 min = _content->OffsetMin(), max = _content->OffsetMax();
  // The strip starts at the window's left edge and keeps its width.
  _content->SetOffsetMax({max.x - min.x, max.y});
  _content->SetOffsetMin({0, min.y});
}

void SelectionGroupScrollRect::UpdateScrollBorders() {
  if (!_content || !_viewport) return;
  const float contentX = _content->GetTransform().LocalPosition().x;
  const float viewportX = _viewport->GetTransform().LocalPosition().x;
  const float contentWidth = _content->Size().x, viewportWidth = _viewport->Size().x;
  // The contentX terms cancel out, leaving the strip positions where the right edges meet (here)
  // and the left edges meet (below). With a viewport 600 wide at 0 and content 1000 wide, the
  // range is -200 to 200.
  _minScrollCoordX = (viewportX + viewportWidth / 2) - (contentX + contentWidth / 2) + contentX;
  _maxScrollCoordX = (viewportX - viewportWidth / 2) - (contentX - contentWidth / 2) + contentX;
}

void SelectionGroupScrollRect::AddTriggerOnContent() {
  if (!_content) return;
  PointerEventRelay& relay = PointerEventRelay::Replace(_content->GetObject());
  engine::Ref<SelectionGroupScrollRect> self = this;
  relay.PointerUp.Subscribe([self](engine::PointerEventData&) {
    if (self) self->StopScrolling();
  });
  // A press on the strip itself drags at once, without the threshold a button press must pass.
  relay.PointerDown.Subscribe([self](engine::PointerEventData&) {
    if (self) self->StartScrolling();
  });
}

void SelectionGroupScrollRect::StartScrolling() {
  _touchPivot = PointerPosition(GetWorld().GetInput());
  _scrollPivotCoordX = _content ? _content->GetTransform().LocalPosition().x : 0;
  _isScrolling = true;
}

void SelectionGroupScrollRect::Update() {
  if (!_isScrolling || !_content) return;
  engine::Transform& strip = _content->GetTransform();
  // The finger's travel in the strip's own units, so it stays under the finger on any
  // screen size.
  const engine::Transform* parent = strip.Parent();
  const float scale = parent ? parent->LossyScale().x : 1.0f;
  const float travel = PointerPosition(GetWorld().GetInput()).x - _touchPivot.x;
  // Measured from the pivot rather than added up per frame, so clamping causes no drift. A travel
  // of 100 under a parent scale of 2 moves the strip by 50.
  float x = _scrollPivotCoordX + (scale != 0 ? travel / scale : travel);
  if (x < _minScrollCoordX) {
    x = _minScrollCoordX;
  } else if (x > _maxScrollCoordX) {
    x = _maxScrollCoordX;
  }
  strip.SetLocalPosition({x, 0, 0});
}

}  // namespace game
