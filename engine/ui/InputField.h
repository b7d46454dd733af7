#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/data/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace engine {

enum class InputContentType { Standard = 0, IntegerNumber, DecimalNumber };

// A line of text typed through the host's text input. A click focuses it; typed text is
// appended each frame, Backspace removes the last character, Return (or a press elsewhere)
// ends the edit. The text label shows the text, the placeholder shows while it is empty.
class InputField : public Selectable, public PointerClickHandler {
  ENGINE_COMPONENT(InputField)
 public:
  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  const std::string& Text() const { return _text; }
  // Notifies when the text changes (after the character limit and content type apply).
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int n) { _characterLimit = n < 0 ? 0 : n; }
  InputContentType ContentType() const { return _contentType; }
  void SetContentType(InputContentType t) { _contentType = t; }
  TextLabel* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(TextLabel* t);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* g);
  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void Visit(Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // What of `text` may stand in the field.
  std::string Filter(std::string_view text) const;
  void Assign(std::string_view text, bool notify);
  void Show();

  std::string _text;
  int _characterLimit = 0;  // 0: no limit; counts characters, not bytes
  InputContentType _contentType = InputContentType::Standard;
  Ref<TextLabel> _textComponent;
  Ref<Graphic> _placeholder;
  bool _focused = false;
  std::string _scratch;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::InputContentType, "Standard", "IntegerNumber", "DecimalNumber")
