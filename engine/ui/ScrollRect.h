#pragma once
#include "engine/core/Event.h"
#include "engine/data/Fields.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ScrollMovement { Unrestricted = 0, Clamped };

// Drags its content inside the viewport. Clamped keeps the viewport covered by the content
// (or, for content smaller than the viewport, the content inside it); with inertia the
// content keeps gliding after release, slowing by the deceleration rate per second.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  // The content's anchored position, after every move.
  Event<glm::vec2> OnValueChanged;

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* c) { _content = c; }
  // The viewport, or this object's rectangle when none is set.
  RectTransform* Viewport() const;
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool v) { _horizontal = v; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool v) { _vertical = v; }
  ScrollMovement MovementType() const { return _movementType; }
  void SetMovementType(ScrollMovement m) { _movementType = m; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool v) { _inertia = v; }
  bool Dragging() const { return _dragging; }
  glm::vec2 Velocity() const { return _velocity; }
  void StopMovement() { _velocity = glm::vec2(0.0f); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Visit(Fields& f) override;

 protected:
  void LateUpdate() override;

 private:
  // Moves the content to an anchored position, within bounds when clamped.
  void MoveContent(glm::vec2 position);
  glm::vec2 ClampOffset(glm::vec2 position) const;

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  ScrollMovement _movementType = ScrollMovement::Clamped;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  bool _dragging = false;
  glm::vec2 _pointerStart{0.0f};
  glm::vec2 _contentStart{0.0f};
  glm::vec2 _lastContent{0.0f};
  glm::vec2 _velocity{0.0f};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollMovement, "Unrestricted", "Clamped")
