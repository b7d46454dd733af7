#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class SelectionState { Normal = 0, Highlighted, Pressed, Disabled };

// A control the pointer works: an interactable flag (combined with the canvas groups
// above), and a colour block that tints the target graphic by state with a fade in
// unscaled time, so feedback keeps going while the game is paused.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  // The flag, the canvas groups above, and being active and enabled.
  bool IsInteractable() const;
  const ColorBlock& Colors() const { return _colors; }
  void SetColors(const ColorBlock& c) { _colors = c; }
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
  SelectionState CurrentState() const;
  bool IsPointerInside() const { return _pointerInside; }
  bool IsPointerDown() const { return _pointerDown; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Starts the fade to the tint of the current state.
  void ApplyState(bool instant);

  bool _interactable = true;
  ColorBlock _colors;
  Ref<Graphic> _targetGraphic;

 private:
  bool _pointerInside = false;
  bool _pointerDown = false;
  SelectionState _shownState = SelectionState::Normal;
  Color _fadeFrom = Color::White();
  Color _fadeTo = Color::White();
  float _fadeTime = 0;
  bool _fading = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SelectionState, "Normal", "Highlighted", "Pressed", "Disabled")
