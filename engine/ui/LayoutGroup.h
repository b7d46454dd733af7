#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

class RectTransform;

// Places the active children of its object in a row or a column, with top-left anchors.
// Along the row, a controlled and force-expanded axis gives every child an equal share of
// the room; force-expand alone spreads the children's slots and keeps their sizes. Across
// it, controlled and force-expanded fills the room. Otherwise a child keeps its own size
// (there are no preferred sizes). The canvas system lays groups out every frame;
// RebuildLayoutImmediate does it at once for a subtree.
class LayoutGroup : public Component {
 public:
  // left, right, top, bottom
  glm::vec4 Padding() const { return _padding; }
  void SetPadding(glm::vec4 p) { _padding = p; }
  float Spacing() const { return _spacing; }
  void SetSpacing(float s) { _spacing = s; }
  Alignment ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(Alignment a) { _childAlignment = a; }
  bool ChildControlWidth() const { return _childControlWidth; }
  void SetChildControlWidth(bool v) { _childControlWidth = v; }
  bool ChildControlHeight() const { return _childControlHeight; }
  void SetChildControlHeight(bool v) { _childControlHeight = v; }
  bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
  void SetChildForceExpandWidth(bool v) { _childForceExpandWidth = v; }
  bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
  void SetChildForceExpandHeight(bool v) { _childForceExpandHeight = v; }

  // Lays out this group's children now.
  void SetLayout();
  // Every active layout group in the subtree, parents first.
  static void RebuildLayoutImmediate(RectTransform& root);

  void Visit(Fields& f) override;

 protected:
  // 0 lays children out along x, 1 along y.
  virtual int MainAxis() const = 0;

  glm::vec4 _padding{0.0f};
  float _spacing = 0;
  Alignment _childAlignment = Alignment::UpperLeft;
  bool _childControlWidth = false;
  bool _childControlHeight = false;
  bool _childForceExpandWidth = true;
  bool _childForceExpandHeight = true;
};

}  // namespace engine
