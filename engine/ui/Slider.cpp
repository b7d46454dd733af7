/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rectangles. Value
 * changes at run time go through Set, which clamps, stores, redraws and then notifies if asked;
 * pointer input first becomes a 0..1 fraction in SetFromPointer and then takes the same path.
 * UpdateVisuals works from the stored state alone, so the direction and rectangle setters just
 * store and call it.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include "engine/data/Fields.h"

#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

void Slider::Visit(Fields& f) {
  Selectable::Visit(f);
  f("_minValue", _minValue);
  f("_maxValue", _maxValue);
  f("_wholeNumbers", _wholeNumbers);
  f("_value", _value);
  f("_direction", _direction);
  f("_fillRect", _fillRect);
  f("_handleRect", _handleRect);
  // Must follow the fields above: Clamp depends on the range and the whole-number flag just read.
  if (f.IsReading()) _value = Clamp(_value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The bounds may be given in either order: a minimum of 10 and a maximum of 0 still clamp to
  // 0..10.
  float lo = std::fmin(_minValue, _maxValue), hi = std::fmax(_minValue, _maxValue);
  v = v < lo ? lo : (v > hi ? hi : v);
  return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  // Compared after clamping, so dragging on past an end does not notify again.
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) OnValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::NormalizedValue() const {
  if (_maxValue == _minValue) return 0;
  return (_value - _minValue) / (_maxValue - _minValue);
}

void Slider::SetNormalizedValue(float t) {
  // For 10..20 and t = 0.25 this asks for 12.5, which whole numbers turn into 13.
  SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::SetMinValue(float v) {
  _minValue = v;
  Set(_value, true);
  // Set returns early when the value survives the new bound, yet its fraction has moved: 5 is half
  // of 0..10 but a quarter of 0..20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  _maxValue = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
}

void Slider::SetDirection(SliderDirection d) {
  _direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  _fillRect = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  _handleRect = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  bool reversed =
      _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  int axis =
      _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom ? 1
                                                                                               : 0;
  if (_fillRect) {
    glm::vec2 min(0.0f), max(1.0f);
    if (reversed) {
      // The fill grows from the far end: t = 0.3 covers 0.7..1 of the axis.
      min[axis] = 1 - t;
    } else {
      max[axis] = t;
    }
    _fillRect->SetAnchors(min, max);
  }
  if (_handleRect) {
    glm::vec2 min(0.0f), max(1.0f);
    // Equal anchors pin the handle to one point on the axis, while it spans 0..1 across it.
    min[axis] = max[axis] = reversed ? 1 - t : t;
    _handleRect->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  // Along the area the fill moves in: the fill's parent, else the slider itself.
  RectTransform* area = _fillRect ? _fillRect->ParentRect() : nullptr;
  if (!area) area = GetObject().GetComponent<RectTransform>();
  if (!area) return;
  UIRect r = area->Rect();
  glm::vec2 local = area->ScreenPointToLocal(screen);
  bool vertical =
      _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
  float len = vertical ? r.height : r.width;
  if (len <= 0) return;
  float t = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) {
    // Undoes the flip UpdateVisuals applies, so the handle lands under the pointer.
    t = 1 - t;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
