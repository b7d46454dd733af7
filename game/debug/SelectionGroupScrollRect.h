#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A horizontal strip of choices in a window that follows the finger sideways once a press
// has travelled far enough, stopping where its ends meet the window's edges.
class SelectionGroupScrollRect final : public engine::Component {
  ENGINE_COMPONENT(SelectionGroupScrollRect)
 public:
  // Once only.
  void Initialize();
  void StartScrolling();
  void StopScrolling() { _isScrolling = false; }
  void ResetContentPosition();
  void UpdateScrollBorders();
  void AddTriggerOnContent();

  float ScrollThreshold() const { return _scrollThreshold; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsScrolling() const { return _isScrolling; }
  float MinScrollCoordX() const { return _minScrollCoordX; }
  float MaxScrollCoordX() const { return _maxScrollCoordX; }
  engine::RectTransform* Content() const { return _content.Get(); }

  // The pointer this frame: the first touch, else the mouse.
  static glm::vec2 PointerPosition(const engine::Input& input);

  void Visit(engine::Fields& f) override {
    f("content", _content);
    f("viewport", _viewport);
    f("scrollThreshold", _scrollThreshold);
  }

 protected:
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::RectTransform> _viewport;
  float _scrollThreshold = 20;
  bool _isInitialized = false;
  bool _isScrolling = false;
  float _minScrollCoordX = 0;
  float _maxScrollCoordX = 0;
  float _scrollPivotCoordX = 0;
  glm::vec2 _touchPivot{0.0f};
};

}  // namespace game
