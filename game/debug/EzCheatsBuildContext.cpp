/*
 * Turns chained builder calls into live widgets under one container. Each widget call copies a
 * template, finds the wanted component inside the copy, sets its starting state and, for
 * interactive widgets, subscribes the caller's callback through Listen. Create and Listen carry
 * the shared work, and Layout nests by returning a new context whose container is the new group. A
 * missing container, template or component makes a call hand over no widget while the chain goes
 * on. The templates and the list of detach actions are shared by pointer with nested contexts.
 */
#include "game/debug/EzCheatsBuildContext.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace game {

// The parent is copied, so a nested context can outlive the temporary it was made from. The
// container is kept as a reference to its object, and a null one is accepted.
EzCheatsBuildContext::EzCheatsBuildContext(engine::Transform* container,
                                           const EzCheatsTemplates* templates,
                                           UnsubscribeActions* unsubscribeActions,
                                           const EzCheatsBuildContext* parent)
    : _container(container ? &container->GetObject() : nullptr),
      _parent(parent ? std::make_shared<const EzCheatsBuildContext>(*parent) : nullptr),
      _templates(templates),
      _unsubscribeActions(unsubscribeActions) {}

engine::Object* EzCheatsBuildContext::Create(const EzCheatsTemplates::TemplateRef& templ) const {
  if (!_container || !templ) return nullptr;
  return _container->GetWorld().Instantiate(*templ, &_container->GetTransform());
}

// The event must be a member of the widget: the detach action keeps a plain reference to it and
// touches it only after checking that the widget is alive.
template <class Widget, class... Args>
void EzCheatsBuildContext::Listen(Widget& widget, engine::Event<Args...>& event,
                                  std::function<void(Args...)> callback) const {
  // The wrapper lets an empty callback be subscribed, so callers may leave onChange out.
  const auto token = event.Subscribe([callback = std::move(callback)](Args... args) {
    if (callback) callback(args...);
  });
  // Without a list the listener still works, but nothing is recorded to detach it.
  if (!_unsubscribeActions) return;
  engine::Ref<Widget> alive = &widget;
  _unsubscribeActions->push_back([alive, &event, token] {
    // The widget may already be gone with its page.
    if (alive) event.Unsubscribe(token);
  });
}

// The configurator runs before the context is returned, so the group is set up before any child is
// added. Without a group the returned context has no container, and everything built through it is
// skipped in turn.
template <class Group>
EzCheatsBuildContext EzCheatsBuildContext::Layout(const EzCheatsTemplates::TemplateRef& templ,
                                                  const std::function<void(Group&)>& configurator) {
  engine::Object* copy = Create(templ);
  auto* group = copy ? copy->GetComponentInChildren<Group>(true) : nullptr;
  if (group && configurator) configurator(*group);
  // The group's own transform becomes the container, which may lie deeper in the copy than its
  // root.
  return EzCheatsBuildContext(group ? &group->GetTransform() : nullptr, _templates,
                              _unsubscribeActions, this);
}

EzCheatsBuildContext EzCheatsBuildContext::YLayout(
    const std::function<void(engine::VerticalLayoutGroup&)>& configurator) {
  return Layout(_templates ? _templates->YLayout : EzCheatsTemplates::TemplateRef{}, configurator);
}

EzCheatsBuildContext EzCheatsBuildContext::XLayout(
    const std::function<void(engine::HorizontalLayoutGroup&)>& configurator) {
  return Layout(_templates ? _templates->XLayout : EzCheatsTemplates::TemplateRef{}, configurator);
}

// The configurator comes last, so it can override the text and colour set here; with no colour
// given the template's own stays.
engine::TextLabel* EzCheatsBuildContext::NewLabel(
    const std::string& content, std::optional<engine::Color> color,
    const std::function<void(engine::TextLabel&)>& configurator) {
  engine::Object* copy = Create(_templates ? _templates->Label : EzCheatsTemplates::TemplateRef{});
  auto* label = copy ? copy->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
  if (!label) return nullptr;
  label->SetText(content);
  if (color) label->SetColor(*color);
  if (configurator) configurator(*label);
  return label;
}

EzCheatsBuildContext& EzCheatsBuildContext::Label(
    const std::string& content, std::optional<engine::Color> color,
    const std::function<void(engine::TextLabel&)>& configurator) {
  NewLabel(content, color, configurator);
  return *this;
}

// The caller's pointer is overwritten even on failure, when it becomes null.
EzCheatsBuildContext& EzCheatsBuildContext::Label(
    engine::TextLabel*& label, const std::string& content, std::optional<engine::Color> color,
    const std::function<void(engine::TextLabel&)>& configurator) {
  label = NewLabel(content, color, configurator);
  return *this;
}

EzCheatsBuildContext& EzCheatsBuildContext::Button(
    const std::string& text, std::function<void()> onClick, std::optional<engine::Color> color,
    const std::function<void(engine::Button&)>& configurator) {
  engine::Object* copy = Create(_templates ? _templates->Button : EzCheatsTemplates::TemplateRef{});
  auto* button = copy ? copy->GetComponentInChildren<engine::Button>(true) : nullptr;
  if (!button) return *this;
  Listen<engine::Button>(*button, button->OnClick, std::move(onClick));
  // The tint goes to an image found in the copy; without a colour the template's look stays.
  if (color) {
    if (auto* image = copy->GetComponentInChildren<engine::Image>(true)) image->SetColor(*color);
  }
  if (auto* label = copy->GetComponentInChildren<engine::TextLabel>(true)) label->SetText(text);
  if (configurator) configurator(*button);
  return *this;
}

engine::InputField* EzCheatsBuildContext::NewInputField(
    const std::string& text, std::function<void(const std::string&)> onChange,
    const std::function<void(engine::InputField&)>& configurator) {
  engine::Object* copy =
      Create(_templates ? _templates->InputField : EzCheatsTemplates::TemplateRef{});
  auto* field = copy ? copy->GetComponentInChildren<engine::InputField>(true) : nullptr;
  if (!field) return nullptr;
  // Empty text leaves whatever the template's field holds. Text is set before listening and
  // without notifying, so onChange hears only later changes.
  if (!text.empty()) field->SetTextWithoutNotify(text);
  Listen<engine::InputField, const std::string&>(*field, field->OnValueChanged,
                                                 std::move(onChange));
  // Runs after the listener is attached, so a change made here that notifies does reach onChange.
  if (configurator) configurator(*field);
  return field;
}

EzCheatsBuildContext& EzCheatsBuildContext::InputField(
    const std::string& text, std::function<void(const std::string&)> onChange,
    const std::function<void(engine::InputField&)>& configurator) {
  NewInputField(text, std::move(onChange), configurator);
  return *this;
}

EzCheatsBuildContext& EzCheatsBuildContext::InputField(
    engine::InputField*& field, const std::string& text,
    std::function<void(const std::string&)> onChange,
    const std::function<void(engine::InputField&)>& configurator) {
  field = NewInputField(text, std::move(onChange), configurator);
  return *this;
}

EzCheatsBuildContext& EzCheatsBuildContext::Slider(float value,
                                                   std::function<void(float)> onChange) {
  engine::Object* copy = Create(_templates ? _templates->Slider : EzCheatsTemplates::TemplateRef{});
  auto* slider = copy ? copy->GetComponentInChildren<engine::Slider>(true) : nullptr;
  if (!slider) return *this;
  // Silent and ahead of the subscription, so building the slider does not call onChange.
  slider->SetValueWithoutNotify(value);
  Listen<engine::Slider, float>(*slider, slider->OnValueChanged, std::move(onChange));
  return *this;
}

EzCheatsBuildContext& EzCheatsBuildContext::Toggle(
    const std::string& text, bool initial, std::function<void(bool)> onChange,
    const std::function<void(engine::Toggle&, engine::TextLabel*)>& configurator) {
  engine::Object* copy = Create(_templates ? _templates->Toggle : EzCheatsTemplates::TemplateRef{});
  auto* toggle = copy ? copy->GetComponentInChildren<engine::Toggle>(true) : nullptr;
  if (!toggle) return *this;
  auto* label = copy->GetComponentInChildren<engine::TextLabel>(true);
  if (label) label->SetText(text);
  // Set before listening, so the initial state calls nobody.
  toggle->SetIsOnWithoutNotify(initial);
  Listen<engine::Toggle, bool>(*toggle, toggle->OnValueChanged, std::move(onChange));
  // The label is passed as a pointer because a toggle template may have none.
  if (configurator) configurator(*toggle, label);
  return *this;
}

engine::Dropdown* EzCheatsBuildContext::NewDropdown(const std::vector<std::string>& options,
                                                    const std::string& initOption,
                                                    std::function<void(int)> onChange) {
  engine::Object* copy =
      Create(_templates ? _templates->Dropdown : EzCheatsTemplates::TemplateRef{});
  auto* dropdown = copy ? copy->GetComponentInChildren<engine::Dropdown>(true) : nullptr;
  if (!dropdown) return nullptr;
  // Options saved in the template are dropped, so indexes match the given list exactly.
  dropdown->ClearOptions();
  // With options A, B, A and initOption A the value is set to 0 and then 2, and stays 2. When no
  // option matches, the loop sets no value.
  for (size_t i = 0; i < options.size(); ++i) {
    dropdown->AddOption(options[i]);
    // The last equal option wins.
    if (options[i] == initOption) dropdown->SetValueWithoutNotify(static_cast<int>(i));
  }
  // The value was changed silently, so the shown text is brought up to date once, after the last
  // option is in.
  dropdown->RefreshShownValue();
  Listen<engine::Dropdown, int>(*dropdown, dropdown->OnValueChanged, std::move(onChange));
  return dropdown;
}

EzCheatsBuildContext& EzCheatsBuildContext::Dropdown(const std::vector<std::string>& options,
                                                     const std::string& initOption,
                                                     std::function<void(int)> onChange) {
  NewDropdown(options, initOption, std::move(onChange));
  return *this;
}

EzCheatsBuildContext& EzCheatsBuildContext::Dropdown(engine::Dropdown*& dropdown,
                                                     const std::vector<std::string>& options,
                                                     const std::string& initOption,
                                                     std::function<void(int)> onChange) {
  dropdown = NewDropdown(options, initOption, std::move(onChange));
  return *this;
}

}  // namespace game
