#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a click flips it; the check graphic is enabled while it is on.
class Toggle : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  Event<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  // Raises OnValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* CheckGraphic() const { return _graphic.Get(); }
  void SetCheckGraphic(Graphic* g);

  void OnPointerClick(PointerEventData& e) override;
  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;

 private:
  void ShowCheck();
  bool _isOn = false;
  Ref<Graphic> _graphic;
};

}  // namespace engine
