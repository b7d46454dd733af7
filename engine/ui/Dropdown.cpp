/*
 * Keeps a clamped choice among text options, mirrors it in a caption and builds the pop-up list on
 * demand. Show creates two objects, a blocker and a filled copy of the template, and holds them
 * until Hide destroys both. An item's toggle leads through Choose to SetValue and then Hide, so
 * listeners hear of the new value before the list closes.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown)

namespace {
// Above anything authored, with the blocker just under the list.
constexpr int kListSortOrder = 30000;
}  // namespace

void Dropdown::Visit(Fields& f) {
  Selectable::Visit(f);
  f("_options", _options);
  f("_value", _value);
  f("_template", _template);
  f("_captionText", _captionText);
  // Clamped last, once both the options and the value have been read.
  if (f.IsReading()) _value = Clamp(_value);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  if (_template) _template->GetObject().SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker sits under the root canvas, outside this object, so disabling the dropdown would
  // otherwise leave it covering the screen.
  Hide();
  Selectable::OnDisable();
}

// With no options last is -1, so the second test brings the result back to 0. With three options,
// 7 becomes 2 and -4 becomes 0.
int Dropdown::Clamp(int v) const {
  int last = static_cast<int>(_options.size()) - 1;
  if (v > last) v = last;
  return v < 0 ? 0 : v;
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
  _options.push_back(std::move(option));
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  // Clamped before the comparison: with three options and value 2, asking for 9 changes nothing
  // and raises no event.
  v = Clamp(v);
  if (v == _value) return;
  _value = v;
  RefreshShownValue();
  OnValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int v) {
  _value = Clamp(v);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!_captionText) return;
  // False when there are no options, as the value is then 0; the caption is emptied.
  bool has = _value >= 0 && _value < static_cast<int>(_options.size());
  _captionText->SetText(has ? _options[static_cast<size_t>(_value)] : std::string_view());
}

void Dropdown::SetTemplate(RectTransform* t) {
  _template = t;
  if (t) t->GetObject().SetActive(false);
}

void Dropdown::SetCaptionText(TextLabel* t) {
  _captionText = t;
  RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable() || !_template) return;
  World& world = GetWorld();
  Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
  if (!canvas) return;
  Object& templ = _template->GetObject();

  // The blocker: a clear full-screen button on the root canvas that closes the list.
  Transform* rootT = &canvas->GetTransform();
  // The search starts at the parent because it includes the object it starts on; from the canvas
  // itself it would find the same canvas forever.
  while (Canvas* up = rootT->Parent() ? rootT->Parent()->GetObject().GetComponentInParent<Canvas>()
                                      : nullptr) {
    rootT = &up->GetTransform();
  }
  Object* blocker = world.CreateObject("Blocker", rootT);
  auto* brt = blocker->AddComponent<RectTransform>();
  brt->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* bc = blocker->AddComponent<Canvas>();
  bc->SetOverrideSorting(true);
  bc->SetSortOrder(kListSortOrder - 1);
  // Invisible, yet still a raycast target by default, so it catches the presses that miss the
  // list.
  blocker->AddComponent<Image>()->SetColor(Color::Clear());
  // The callbacks hold a Ref and test it, since they can outlive the dropdown.
  Ref<Dropdown> self(this);
  blocker->AddComponent<Button>()->OnClick.Subscribe([self] {
    if (self) self->Hide();
  });
  _blocker = blocker;

  Object* list = world.Instantiate(templ, templ.GetTransform().Parent());
  list->SetName("Dropdown List");
  Canvas* lc = list->GetComponent<Canvas>();
  if (!lc) lc = list->AddComponent<Canvas>();
  lc->SetOverrideSorting(true);
  lc->SetSortOrder(kListSortOrder);
  _list = list;

  auto* item = list->GetComponentInChildren<Toggle>(true);
  if (item) {
    Object& itemObj = item->GetObject();
    Transform* itemParent = itemObj.GetTransform().Parent();
    auto* itemRect = itemObj.GetComponent<RectTransform>();
    bool laidOut = itemParent && itemParent->GetObject().GetComponent<LayoutGroup>();
    // The sample item stays in the list, hidden, as the source of the copies. A layout group skips
    // inactive children, so it takes up no slot.
    itemObj.SetActive(false);
    for (size_t i = 0; i < _options.size(); ++i) {
      Object* copy = world.Instantiate(itemObj, itemParent);
      copy->SetName("Item " + std::to_string(i) + ": " + _options[i]);
      copy->SetActive(true);
      if (auto* label = copy->GetComponentInChildren<TextLabel>(true)) label->SetText(_options[i]);
      auto* toggle = copy->GetComponent<Toggle>();
      // Marked before subscribing and without notifying, so showing the current choice does not
      // count as choosing it.
      toggle->SetIsOnWithoutNotify(static_cast<int>(i) == _value);
      int index = static_cast<int>(i);
      // The toggle's state is ignored: clicking the option already chosen turns its toggle off,
      // but still closes the list.
      toggle->OnValueChanged.Subscribe([self, index](bool) {
        if (self) self->Choose(index);
      });
      // Without a layout group the items are stacked by hand, one item height apart: with the
      // sample at y -20 and 30 high, item 2 goes to -80.
      if (itemRect && !laidOut) {
        auto* rt = copy->GetComponent<RectTransform>();
        glm::vec2 p = itemRect->AnchoredPosition();
        p.y -= itemRect->Size().y * static_cast<float>(i);
        rt->SetAnchoredPosition(p);
      }
    }
  }
  list->SetActive(true);
}

void Dropdown::Choose(int index) {
  SetValue(index);
  Hide();
}

void Dropdown::Hide() {
  if (_list) GetWorld().Destroy(_list.Get());
  if (_blocker) GetWorld().Destroy(_blocker.Get());
  // Cleared at once, so IsExpanded is false as soon as Hide returns.
  _list.Reset();
  _blocker.Reset();
}

}  // namespace engine
