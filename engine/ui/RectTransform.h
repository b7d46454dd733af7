#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;

// A UI element's rectangle, placed against its parent's rectangle by anchors and a pivot.
// The object's Transform stays the one owner of placement: this component writes the x and
// y of the local position from the anchored position, and a move made on the Transform
// directly (a tween of the world position, say) is taken back as a change of the anchored
// position, so both ways of moving an element agree. Rotation and scale are the
// Transform's. World space of an overlay canvas is screen pixels, origin bottom left.
class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  glm::vec2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return _pivot; }
  void SetPivot(glm::vec2 v);

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  // z is the Transform's local z.
  glm::vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(glm::vec3 p);

  // Size beyond the anchors' span; the size itself when both anchors are equal.
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(glm::vec2 v);
  // Corners relative to the anchors.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(glm::vec2 v);
  // All at once; nothing happens when nothing changes (layout groups call it every frame).
  void Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
             glm::vec2 anchoredPosition);
  // Keeps the anchors and pivot; axis 0 is x, 1 is y.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Size in local units.
  glm::vec2 Size() const;
  // The rectangle in the object's local space (pivot at the origin).
  UIRect Rect() const;
  // Bottom left, top left, top right, bottom right.
  std::array<glm::vec3, 4> LocalCorners() const;
  std::array<glm::vec3, 4> WorldCorners() const;
  // Whether a screen (world) point falls inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // A screen point in this rectangle's local space.
  glm::vec2 ScreenPointToLocal(glm::vec2 screen) const;

  RectTransform* ParentRect() const;
  // The object's rectangle, or null; cheaper than GetComponent on hot paths.
  static RectTransform* Of(const Object& o);
  // Rewrites this element's local position and, where their rectangles depend on it,
  // those of its descendants.
  void Refresh();

  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Canvas;
  friend class CanvasSystem;

  // Adopts a move made on the Transform since this component last wrote it.
  void Pull() const;
  glm::vec2 ParentSize() const;
  UIRect ParentRectOrEmpty() const;
  void WriteLocalPosition();
  void RefreshChildren();

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  mutable glm::vec2 _anchoredPosition{0.0f};
  glm::vec2 _sizeDelta{100.0f};

  mutable glm::vec2 _written{0.0f};
  mutable bool _hasWritten = false;
  bool _drivenByCanvas = false;  // a root canvas places its own object
  Transform* _parentSeen = nullptr;
  int _systemIndex = -1;
};

}  // namespace engine
