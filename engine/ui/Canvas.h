#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A screen-space overlay: a root canvas spans the window, scaled so that its reference
// resolution fits by a blend of width and height (0 matches width, 1 height). Canvases
// draw by sort order, then by hierarchy; a nested canvas draws with its parent's unless it
// overrides sorting.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool v) { _overrideSorting = v; }
  glm::vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(glm::vec2 r);
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float m);

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  bool IsRootCanvas() const;
  // The canvas whose sort order this one draws with (itself when root or overriding).
  const Canvas* SortingCanvas() const;
  // Places a root canvas over the window; called every frame by the canvas system.
  void Refresh();

  void Visit(Fields& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  int _sortOrder = 0;
  bool _overrideSorting = false;
  glm::vec2 _referenceResolution{1080.0f, 1920.0f};
  float _matchWidthOrHeight = 0.5f;
  int _systemIndex = -1;
  uint64_t _enableOrder = 0;  // ties between root canvases of equal sort order
};

}  // namespace engine
