/*
 * Groups the widget templates in one struct whose Visit names each of them to the field visitor.
 */
#pragma once
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/data/Template.h"

namespace game {

// The widgets the panel's builders copy: one template per kind.
struct EzCheatsTemplates {
  using TemplateRef = engine::AssetRef<engine::Template>;
  // Any template may be left unset: the builder then creates no widget of that kind and carries
  // on.
  TemplateRef YLayout;
  TemplateRef XLayout;
  TemplateRef Button;
  TemplateRef Label;
  TemplateRef InputField;
  TemplateRef Toggle;
  TemplateRef Slider;
  TemplateRef Dropdown;

  void Visit(engine::Fields& f) {
    f("YLayout", YLayout);
    f("XLayout", XLayout);
    f("Button", Button);
    f("Label", Label);
    f("InputField", InputField);
    f("Toggle", Toggle);
    f("Slider", Slider);
    f("Dropdown", Dropdown);
  }
};

}  // namespace game
