#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Tinted.h"

namespace engine {

class Canvas;
class RectTransform;

// How a graphic under a mask tests the stencil.
enum class StencilComparison {
  Equal = 3,    // draws inside the enclosing masks
  NotEqual = 6  // draws everywhere but inside them (a cut-out)
};

// Something a canvas draws and the pointer can hit: an image or a text label. It fills its
// object's RectTransform. Its colour is authored; buttons tint it on top without touching
// it, so code and tweens may set the colour freely.
class Graphic : public Tinted {
 public:
  Color GetColor() const override { return _color; }
  void SetColor(const Color& c) override { _color = c; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }

  // The tint a button's colour block drives; multiplies the colour when drawn.
  Color Tint() const { return _tint; }
  void SetTint(const Color& c) { _tint = c; }

  virtual StencilComparison StencilTest() const { return StencilComparison::Equal; }

  RectTransform* GetRectTransform() const;
  // The nearest canvas above (or on) this object; null outside any canvas.
  Canvas* GetCanvas() const;

  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  Color _color = Color::White();
  bool _raycastTarget = true;

 private:
  friend class CanvasSystem;
  Color _tint = Color::White();
  int _systemIndex = -1;
};

}  // namespace engine
