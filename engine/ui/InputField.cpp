/*
 * Edits one line of UTF-8 text while focused. Activation selects the object and takes text input
 * from PointerEvents; Update then merges typed characters and Backspace into a scratch copy.
 * Changes go through Assign, which filters, stores, refreshes the labels and optionally notifies.
 * Losing the selection, becoming non-interactable, Return or disabling ends the edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField)

namespace {
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
// Byte count of a UTF-8 character, read from the high bits of its first byte.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}
}  // namespace

void InputField::Visit(Fields& f) {
  Selectable::Visit(f);
  f("_text", _text);
  f("_characterLimit", _characterLimit);
  f("_contentType", _contentType);
  f("_textComponent", _textComponent);
  f("_placeholder", _placeholder);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

std::string InputField::Filter(std::string_view text) const {
  std::string out;
  int chars = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = CodePointLength(c);
    if (i + n > text.size()) break;  // a cut-off sequence
    // Control characters are dropped, so a typed line break never enters the text.
    bool ok = c >= 0x20 && c != 0x7F;
    if (_contentType == InputContentType::IntegerNumber) {
      ok = (c >= '0' && c <= '9') || (c == '-' && out.empty());
    } else if (_contentType == InputContentType::DecimalNumber) {
      // A minus is accepted only first and a point only once: "1-2.3.4" becomes "12.34".
      ok = (c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
           (c == '.' && out.find('.') == std::string::npos);
    }
    if (ok) {
      // Only accepted characters count towards the limit, and a multi-byte one counts once.
      if (_characterLimit > 0 && chars >= _characterLimit) break;
      out.append(text.substr(i, n));
      ++chars;
    }
    i += n;
  }
  return out;
}

void InputField::Assign(std::string_view text, bool notify) {
  std::string filtered = Filter(text);
  // Compared after filtering, so input that is wholly rejected raises no event.
  if (filtered == _text) return;
  _text = std::move(filtered);
  Show();
  if (notify) OnValueChanged.Invoke(_text);
}

void InputField::SetText(std::string_view text) {
  Assign(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  Assign(text, false);
}

void InputField::Show() {
  if (_textComponent) _textComponent->SetText(_text);
  if (_placeholder) _placeholder->SetEnabled(_text.empty());
}

void InputField::SetTextComponent(TextLabel* t) {
  _textComponent = t;
  Show();
}

void InputField::SetPlaceholder(Graphic* g) {
  _placeholder = g;
  Show();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  _focused = true;
  auto& events = GetWorld().System<PointerEvents>();
  events.SetSelectedObject(&GetObject());
  events.TakeTextInput(&GetObject());
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a listener that deactivates the field again returns at once and
  // the edit ends once.
  _focused = false;
  GetWorld().System<PointerEvents>().ReleaseTextInput(&GetObject());
  OnEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  if (!_focused) return;
  auto& events = GetWorld().System<PointerEvents>();
  // Focus is polled: selecting another object ends the edit at this field's next update.
  if (events.SelectedObject() != &GetObject() || !IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const Input& in = GetWorld().GetInput();
  _scratch = _text;
  _scratch += in.InputString();
  // Applied after the typed text, so with both in one frame Backspace removes the newest
  // character.
  if (in.GetKeyDown(Key::Backspace) && !_scratch.empty()) {
    size_t end = _scratch.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_scratch[end]))) --end;
    // Steps back over continuation bytes to remove a whole character: in "aé", three bytes, end
    // moves from 2 to 1 and "a" remains.
    _scratch.erase(end);
  }
  if (_scratch != _text) Assign(_scratch, true);
  if (in.GetKeyDown(Key::Return)) DeactivateInputField();
}

}  // namespace engine
