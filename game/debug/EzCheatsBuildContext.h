/*
 * Describes a handle for filling one container with debug widgets, cheap to copy because it holds
 * references and pointers rather than widgets. Nesting comes from the layout calls, whose result
 * must be used to place anything inside the new group, while further calls on the original context
 * land beside it. Some created widgets can be had through the overloads with a pointer parameter
 * or the New methods. A context with no container can still be called, and its calls create
 * nothing.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/debug/EzCheatsTemplates.h"

namespace game {

// Builds the panel's pages in code: each call copies one widget template into the
// context's container and wires its listener, recording how to detach it in the panel's
// shared list. Layout calls return a context for the new row or column; the others return
// this context so calls chain.
class EzCheatsBuildContext {
 public:
  using UnsubscribeActions = std::vector<std::function<void()>>;

  // Neither the templates nor the list is owned, so both must outlive this context and its copies.
  // Null is accepted for each: no templates means no widgets, and no list means listeners are not
  // recorded.
  EzCheatsBuildContext(engine::Transform* container, const EzCheatsTemplates* templates,
                       UnsubscribeActions* unsubscribeActions,
                       const EzCheatsBuildContext* parent = nullptr);

  // Null when the context was made without a container or its object is gone.
  engine::Transform* Container() const {
    return _container ? &_container->GetTransform() : nullptr;
  }
  // The context that made this one; null for a page's root.
  const EzCheatsBuildContext* Parent() const { return _parent.get(); }

  // The configurator is called once, during the call, and not at all when no group was made.
  EzCheatsBuildContext YLayout(
      const std::function<void(engine::VerticalLayoutGroup&)>& configurator = {});
  EzCheatsBuildContext XLayout(
      const std::function<void(engine::HorizontalLayoutGroup&)>& configurator = {});

  EzCheatsBuildContext& Label(const std::string& content,
                              std::optional<engine::Color> color = std::nullopt,
                              const std::function<void(engine::TextLabel&)>& configurator = {});
  // Sets label to the new widget, or to null when none was made.
  EzCheatsBuildContext& Label(engine::TextLabel*& label, const std::string& content,
                              std::optional<engine::Color> color = std::nullopt,
                              const std::function<void(engine::TextLabel&)>& configurator = {});
  engine::TextLabel* NewLabel(const std::string& content,
                              std::optional<engine::Color> color = std::nullopt,
                              const std::function<void(engine::TextLabel&)>& configurator = {});

  EzCheatsBuildContext& Button(const std::string& text, std::function<void()> onClick,
                               std::optional<engine::Color> color = std::nullopt,
                               const std::function<void(engine::Button&)>& configurator = {});

  EzCheatsBuildContext& InputField(
      const std::string& text, std::function<void(const std::string&)> onChange = {},
      const std::function<void(engine::InputField&)>& configurator = {});
  EzCheatsBuildContext& InputField(
      engine::InputField*& field, const std::string& text,
      std::function<void(const std::string&)> onChange = {},
      const std::function<void(engine::InputField&)>& configurator = {});
  engine::InputField* NewInputField(
      const std::string& text, std::function<void(const std::string&)> onChange = {},
      const std::function<void(engine::InputField&)>& configurator = {});

  EzCheatsBuildContext& Slider(float value, std::function<void(float)> onChange = {});

  // The configurator's label pointer is null when the template has no text label.
  EzCheatsBuildContext& Toggle(
      const std::string& text, bool initial, std::function<void(bool)> onChange = {},
      const std::function<void(engine::Toggle&, engine::TextLabel*)>& configurator = {});

  // An initOption that equals none of the options leaves the initial value unset by this call.
  EzCheatsBuildContext& Dropdown(const std::vector<std::string>& options,
                                 const std::string& initOption,
                                 std::function<void(int)> onChange = {});
  EzCheatsBuildContext& Dropdown(engine::Dropdown*& dropdown,
                                 const std::vector<std::string>& options,
                                 const std::string& initOption,
                                 std::function<void(int)> onChange = {});
  engine::Dropdown* NewDropdown(const std::vector<std::string>& options,
                                const std::string& initOption,
                                std::function<void(int)> onChange = {});

 private:
  // A copy of the template under the container; null when the template or the container
  // is missing.
  engine::Object* Create(const EzCheatsTemplates::TemplateRef& templ) const;
  template <class Group>
  EzCheatsBuildContext Layout(const EzCheatsTemplates::TemplateRef& templ,
                              const std::function<void(Group&)>& configurator);
  // The widget must own the event, since its lifetime decides whether the event may still be
  // touched.
  template <class Widget, class... Args>
  void Listen(Widget& widget, engine::Event<Args...>& event,
              std::function<void(Args...)> callback) const;

  engine::Ref<engine::Object> _container;
  // A shared copy rather than a plain pointer, so copies of this context see the same parent and
  // none dangles.
  std::shared_ptr<const EzCheatsBuildContext> _parent;
  const EzCheatsTemplates* _templates;
  UnsubscribeActions* _unsubscribeActions;
};

}  // namespace game
