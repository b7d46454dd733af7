/*
 * Checks that UI widgets authored as JSON templates load, nest, lay out and respond to taps. The
 * text is assembled by filling marked holes in shared fragments, then parsed and registered as two
 * assets, a button and a panel that places the button twice. One test asks the type registry for
 * the widget names; the other instantiates the panel, steps the world so layout runs, and checks
 * positions, overrides, references between widgets and click events. It then clones the live panel
 * and repeats the main checks on the clone.
 */
#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

using engine::Object;
using nlohmann::json;

namespace {

// The holes inside the square brackets take bare number pairs such as "0.5, 0.5", so callers pass
// them without brackets.
const char* kRect = R"({"type": "RectTransform", "fields": {"_anchorMin": [%AMIN%],
    "_anchorMax": [%AMAX%], "_pivot": [0.5, 0.5], "_anchoredPosition": [0, 0],
    "_sizeDelta": [%SIZE%]}})";

// The authored form of a component, with "%KEY%" holes filled in.
std::string Fill(std::string s, const std::vector<std::pair<std::string, std::string>>& holes) {
  for (auto& [k, v] : holes) {
    // The search restarts from the beginning after each replacement, so a hole may occur many
    // times, but a value must not contain its own marker or the loop would never end. Both percent
    // signs are part of the match, which is why RECT does not match inside %TOGGLE_RECT%.
    for (size_t at; (at = s.find("%" + k + "%")) != std::string::npos;) {
      // The extra 2 covers the percent signs around the key.
      s.replace(at, k.size() + 2, v);
    }
  }
  return s;
}

std::string RectJson(const char* amin, const char* amax, const char* size) {
  return Fill(kRect, {{"AMIN", amin}, {"AMAX", amax}, {"SIZE", size}});
}

const char* kImage = R"({"type": "Image", "fields": {"_color": [1, 1, 1, 1],
    "_raycastTarget": true, "_sprite": null, "_type": "Sliced", "_fillMethod": "Horizontal",
    "_fillAmount": 1, "_fillReversed": false}})";

const char* kColors = R"({"normal": [1, 1, 1, 1], "highlighted": [1, 1, 1, 1],
    "pressed": [0.8, 0.8, 0.8, 1], "disabled": [0.5, 0.5, 0.5, 0.5], "fadeDuration": 0.1})";

// The text goes into a JSON string as it is, so it must not contain quotes or backslashes that
// need escaping. The object's name is what the panel's "Label#TextLabel" override refers to.
std::string Label(const char* text) {
  return Fill(R"({"name": "Label", "components": [%RECT%, {"type": "TextLabel", "fields": {
      "_color": [0, 0, 0, 1], "_raycastTarget": false, "_text": "%TEXT%",
      "_font": "Fonts/DejaVuSans-Bold", "_fontSize": 48, "_alignment": "MiddleLeft",
      "_wrapping": false, "_minFontSize": 0, "_outlineWidth": 0, "_outlineColor": [0, 0, 0, 1], "_shadow": false,
      "_shadowColor": [0, 0, 0, 0.3], "_shadowOffset": [0, -4]}}]})",
              {{"RECT", RectJson("0, 0", "1, 1", "0, 0")}, {"TEXT", text}});
}

class WidgetTemplateTest : public ui_fixture::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // A button template, placed twice by a panel template.
    std::string button = Fill(R"({"type": "Template", "fields": {"root": {
        "name": "Button", "id": "self",
        "components": [%RECT%, %IMAGE%, {"type": "Button", "fields": {"_interactable": true,
            "_colors": %COLORS%, "_targetGraphic": "self"}}],
        "children": [%LABEL%]}}})",
                              {{"RECT", RectJson("0.5, 0.5", "0.5, 0.5", "300, 100")},
                               {"IMAGE", kImage},
                               {"COLORS", kColors},
                               {"LABEL", Label("Press")}});
    // The children's order is their stacking order. Child size control and forced expansion are
    // both off, so the buttons keep their authored height of 100 with a spacing of 20 between
    // them. The toggle names "check" before the object with that id appears in the text, so the
    // reference points forward.
    std::string panel = Fill(R"({"type": "Template", "fields": {"root": {
        "name": "Panel",
        "components": [%RECT%, %IMAGE%,
          {"type": "CanvasGroup", "fields": {"_alpha": 0.5, "_interactable": true,
            "_blocksRaycasts": true, "_ignoreParentGroups": false}},
          {"type": "VerticalLayoutGroup", "fields": {"_padding": [0, 0, 0, 0], "_spacing": 20,
            "_childAlignment": "UpperCenter", "_childControlWidth": false,
            "_childControlHeight": false, "_childForceExpandWidth": false,
            "_childForceExpandHeight": false}}],
        "children": [
          {"template": "UI/Button", "name": "Play"},
          {"template": "UI/Button", "name": "Quit",
           "overrides": {"Label#TextLabel": {"_text": "Quit"}}},
          {"name": "Sound", "id": "sound", "components": [%TOGGLE_RECT%, %IMAGE%,
            {"type": "Toggle", "fields": {"_interactable": true, "_colors": %COLORS%,
              "_targetGraphic": "sound", "_isOn": true, "_graphic": "check"}}],
           "children": [{"name": "Check", "id": "check",
              "components": [%CHECK_RECT%, %IMAGE%]}]}]}}})",
                             {{"RECT", RectJson("0.5, 0.5", "0.5, 0.5", "600, 800")},
                              {"TOGGLE_RECT", RectJson("0.5, 0.5", "0.5, 0.5", "100, 100")},
                              {"CHECK_RECT", RectJson("0, 0", "1, 1", "-20, -20")},
                              {"IMAGE", kImage},
                              {"COLORS", kColors}});
    // The key must equal the "template" name used in the panel. Parsing throws on malformed JSON,
    // so a hole left unfilled outside a string fails here in the setup.
    w.assets->AddSource("UI/Button", json::parse(button));
    w.assets->AddSource("UI/Panel", json::parse(panel));
  }
};

TEST_F(WidgetTemplateTest, EveryWidgetTypeCanBeNamedInContent) {
  for (const char* type :
       {"RectTransform", "Canvas", "CanvasGroup", "Image", "CutoutImage", "TextLabel", "Mask",
        "Button", "Toggle", "Slider", "Dropdown", "InputField", "ScrollRect",
        "HorizontalLayoutGroup", "VerticalLayoutGroup"}) {
    EXPECT_TRUE(engine::TypeRegistry::Instance().HasComponent(type)) << type;
  }
}

TEST_F(WidgetTemplateTest, WidgetTreeFromTemplatesLaysOutAndWorks) {
  auto t = w.assets->Load<engine::Template>("UI/Panel");
  ASSERT_TRUE(t);
  Object* panel = w->Instantiate(*t, &canvasObject->GetTransform());
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(w.assets->Errors().empty()) << w.assets->Errors().front().ToString();
  ASSERT_NE(panel, nullptr);
  w.Step();

  Object& play = panel->GetTransform().Find("Play")->GetObject();
  Object& quit = panel->GetTransform().Find("Quit")->GetObject();
  EXPECT_EQ(
      play.GetTransform().Find("Label")->GetObject().GetComponent<engine::TextLabel>()->Text(),
      "Press");
  // The override replaces one field of this placement only; Play, built from the same template,
  // still reads "Press".
  EXPECT_EQ(
      quit.GetTransform().Find("Label")->GetObject().GetComponent<engine::TextLabel>()->Text(),
      "Quit");
  // Stacked from the panel's top edge (y 1360): Play 1260..1360, Quit 1140..1240.
  auto pc = play.GetComponent<engine::RectTransform>()->WorldCorners();
  auto qc = quit.GetComponent<engine::RectTransform>()->WorldCorners();
  EXPECT_NEAR(pc[2].y, 1360, 1e-3);
  // Play's top at 1360, less its height of 100 and the spacing of 20, gives 1240.
  EXPECT_NEAR(qc[2].y, 1240, 1e-3);
  // Corner 0 is on the left edge: the centre at 540 less half the width of 300 is 390.
  EXPECT_NEAR(qc[0].x, 390, 1e-3);

  auto* quitButton = quit.GetComponent<engine::Button>();
  // Both placements carry the id "self", so the reference must resolve within its own placement
  // and not to Play's image.
  EXPECT_EQ(quitButton->TargetGraphic(), quit.GetComponent<engine::Image>());
  int clicks = 0;
  quitButton->OnClick.Subscribe([&] { ++clicks; });
  // The middle of Quit, which spans 1140 to 1240, and clear of Play above it.
  Tap({540, 1190});
  EXPECT_EQ(clicks, 1);

  Object& sound = panel->GetTransform().Find("Sound")->GetObject();
  auto* toggle = sound.GetComponent<engine::Toggle>();
  EXPECT_EQ(toggle->CheckGraphic(),
            &*sound.GetTransform().Find("Check")->GetObject().GetComponent<engine::Image>());
  EXPECT_TRUE(toggle->CheckGraphic()->Enabled());

  // A live copy is a working widget tree of its own.
  Object* copy = w->Instantiate(*panel, &canvasObject->GetTransform());
  // Moves the copy off the original, which it would otherwise cover exactly, so that a tap can
  // reach only one of them.
  copy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -900});
  w.Step();
  auto* copyQuit = copy->GetTransform().Find("Quit")->GetObject().GetComponent<engine::Button>();
  // The reference must follow the copy, not still point at the original's image.
  EXPECT_EQ(copyQuit->TargetGraphic(), copyQuit->GetObject().GetComponent<engine::Image>());
  EXPECT_FLOAT_EQ(copy->GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);
  int copyClicks = 0;
  copyQuit->OnClick.Subscribe([&] { ++copyClicks; });
  // The copy's Quit now spans 240 to 340, so 290 is its middle, while the original panel ends at
  // 560.
  Tap({540, 1190 - 900});
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(clicks, 1) << "the original did not hear the copy's tap";
}

}  // namespace
