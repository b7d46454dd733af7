#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class Toggle;

// A choice among text options. A click opens a copy of the (inactive) list template with
// one item per option, drawn over everything and with a full-screen blocker under it; a
// choice, or a tap on the blocker, closes it. The list template holds one item: an
// object with a Toggle whose first text label shows the option.
class Dropdown : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(Dropdown)
 public:
  Event<int> OnValueChanged;

  const std::vector<std::string>& Options() const { return _options; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  void AddOption(std::string option);
  int Value() const { return _value; }
  // Kept within the options; notifies when it changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  // Puts the chosen option's text into the caption.
  void RefreshShownValue();

  RectTransform* Template() const { return _template.Get(); }
  void SetTemplate(RectTransform* t);
  TextLabel* CaptionText() const { return _captionText.Get(); }
  void SetCaptionText(TextLabel* t);

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(_list); }
  // The open list (null when closed), so tests and tools can reach its items.
  Object* ListObject() const { return _list.Get(); }

  void OnPointerClick(PointerEventData& e) override;
  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int Clamp(int v) const;
  void Choose(int index);

  std::vector<std::string> _options;
  int _value = 0;
  Ref<RectTransform> _template;
  Ref<TextLabel> _captionText;
  Ref<Object> _list;
  Ref<Object> _blocker;
};

}  // namespace engine
