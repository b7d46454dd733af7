#pragma once
#include "engine/core/Event.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by stretching the fill rectangle's anchors
// and placing the handle's; pressing or dragging on the slider sets it.
class Slider : public Selectable, public BeginDragHandler, public DragHandler {
  ENGINE_COMPONENT(Slider)
 public:
  Event<float> OnValueChanged;

  float Value() const { return _value; }
  // Kept within min..max (rounded with whole numbers); notifies when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  float MinValue() const { return _minValue; }
  void SetMinValue(float v);
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection d);
  RectTransform* FillRect() const { return _fillRect.Get(); }
  RectTransform* HandleRect() const { return _handleRect.Get(); }
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop",
                  "TopToBottom")
